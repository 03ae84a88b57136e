/*
 * Gives a collider a sphere shape built from a single radius, and reports accepted radius changes
 * through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/assets/TypeBuilder.h"

namespace engine {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Inherit<Collider>();
    type.Field("radius", &SphereCollider::_radius);
}

void SphereCollider::SetRadius(float radius) {
    if (!AcceptLength("radius", radius))
        return;
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
    // A sphere cannot stretch per axis, so the largest one counts: scale (1, 3, 2) scales the
    // radius by 3.
    return std::make_unique<btSphereShape>(ScaledLength(_radius, std::max({scale.x, scale.y, scale.z})));
}

}  // namespace engine
