/*
 * Turns a radius, a total height and an axis index into one of Bullet's three capsule shapes. The
 * setters refuse bad values and report accepted ones through ShapeChanged, while RepairShape
 * corrects values that content wrote directly.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Inherit<Collider>();
    type.Field("radius", &CapsuleCollider::_radius);
    type.Field("height", &CapsuleCollider::_height);
    type.Field("direction", &CapsuleCollider::_direction);
}

void CapsuleCollider::RepairShape() {
    RepairLength("radius", _radius, 0.5f);
    RepairLength("height", _height, 2.0f);
    // CreateShape uses the direction as an index into the scale, so it must be within 0..2.
    if (_direction < 0 || _direction > 2) {
        Log::Warning("CapsuleCollider on '" + Owner().Name() + "': direction " + std::to_string(_direction) +
                     " is not 0 (x), 1 (y) or 2 (z); using 1");
        _direction = 1;
    }
}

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
    // The modulo picks the two axes across the capsule. With direction 1, radius 0.5, height 2 and
    // scale (1, 3, 2), across is 2, the radius 1, the height 6 and the cylinder 4.
    const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    const float radius = ScaledLength(_radius, across);
    const float height = std::max(ScaledLength(_height, scale[along]), 2.0f * radius);
    // Bullet takes the length between the cap centres, not the total height; 0 gives a sphere.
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
