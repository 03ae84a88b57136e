/*
 * Decides in two stages what a physics query may hit: first a whole actor by its broadphase proxy,
 * then the one collider behind a reported hit. The second stage repeats the layer and trigger
 * tests, since an actor that passes may carry colliders that do not match.
 */
#include "engine/physics/QueryFilter.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsActor.h"

namespace engine {

bool QueryFilter::MayHitActor(const btBroadphaseProxy* proxy) const {
    const PhysicsActor* actor =
        PhysicsActor::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!actor || (actor->Layers() & layers) == kNoLayers)
        return false;
    return triggers == TriggerQuery::Collide || !actor->AllTriggers();
}

Collider* QueryFilter::Accept(const btCollisionObject* object, int childIndex) const {
    const PhysicsActor* actor = PhysicsActor::Of(object);
    Collider* collider = actor ? actor->ColliderAt(childIndex) : nullptr;
    if (!collider || (LayerBit(collider->Owner().Layer()) & layers) == kNoLayers)
        return nullptr;
    if (collider->IsTrigger() && triggers == TriggerQuery::Ignore)
        return nullptr;
    return collider;
}

}  // namespace engine
