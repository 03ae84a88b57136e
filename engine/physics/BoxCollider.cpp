/*
 * Turns an edge-length size into a Bullet box. Content writes _size directly and is checked by
 * RepairShape, while code goes through SetSize.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/assets/TypeBuilder.h"

namespace engine {
namespace {

// Bullet keeps a margin inside each box; it must stay below the half extents of thin boxes.
constexpr float kDefaultMargin = 0.04f;

}  // namespace

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Inherit<Collider>();
    type.Field("size", &BoxCollider::_size);
}

void BoxCollider::RepairShape() {
    RepairLength("size.x", _size.x, 1.0f);
    RepairLength("size.y", _size.y, 1.0f);
    RepairLength("size.z", _size.z, 1.0f);
}

void BoxCollider::SetSize(const Vec3& size) {
    // Checked on a copy, so one refused edge leaves the whole previous size in place.
    Vec3 accepted = size;
    if (!AcceptLength("size.x", accepted.x) || !AcceptLength("size.y", accepted.y) ||
        !AcceptLength("size.z", accepted.z))
        return;
    _size = accepted;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
    const btVector3 half(0.5f * ScaledLength(_size.x, scale.x), 0.5f * ScaledLength(_size.y, scale.y),
                         0.5f * ScaledLength(_size.z, scale.z));
    auto box = std::make_unique<btBoxShape>(half);
    const float smallest = std::min({half.x(), half.y(), half.z()});
    // An edge of 0.1 at scale 1 has a half extent of 0.05, so the margin becomes 0.025 instead of
    // 0.04.
    box->setMargin(std::min(kDefaultMargin, 0.5f * smallest));
    return box;
}

}  // namespace engine
