#pragma once

#include "engine/physics/PhysicsTypes.h"

class btBroadphaseProxy;
class btCollisionObject;

namespace engine {

class Collider;

// What a query accepts: colliders on the mask's layers, triggers only when asked for.
struct QueryFilter {
    LayerMask layers;
    TriggerQuery triggers;

    // Whether anything of a simulation object may be hit (the broadphase's early test).
    bool MayHitActor(const btBroadphaseProxy* proxy) const;
    // The collider behind a hit (compound child by index), if the filter accepts it.
    Collider* Accept(const btCollisionObject* object, int childIndex) const;
    // Bullet reports which compound child was hit in the triangle slot of a hit's shape info.
    template <class ShapeInfo>
    Collider* Accept(const btCollisionObject* object, const ShapeInfo* info) const {
        return Accept(object, info ? info->m_triangleIndex : -1);
    }
};

}  // namespace engine
