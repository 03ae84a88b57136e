#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    if (!AcceptLength("radius", radius))
        return;
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!AcceptLength("height", height))
        return;
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        WarnRefused("direction", static_cast<float>(direction), "must be 0 (x), 1 (y) or 2 (z)");
        return;
    }
    _direction = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    const int along = _direction;
    const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    const float radius = ScaledLength(_radius, across);
    const float height = std::max(ScaledLength(_height, scale[along]), 2.0f * radius);
    const float cylinder = height - 2.0f * radius;
    switch (along) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace engine
