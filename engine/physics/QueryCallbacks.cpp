/*
 * Takes the ray and sweep results that Bullet reports and keeps the nearest one the filter
 * accepts. Bullet asks needsCollision for a broadphase proxy first, which drops whole actors, then
 * calls addSingleResult for a shape it hit, where the collider itself is checked. An accepted hit
 * lowers m_closestHitFraction, and that fraction bounds what later hits can still count.
 */
#include "engine/physics/QueryCallbacks.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsActor.h"

namespace engine {
namespace {

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

}  // namespace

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

btScalar ClosestRayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    // Fraction 0 means the cast began in contact. With the closest hit at 0.4, a hit at 0.6 is
    // dropped and one at 0.25 goes on to the filter.
    if (result.m_hitFraction <= 0 || result.m_hitFraction >= m_closestHitFraction)
        return m_closestHitFraction;
    Collider* hit = _filter.Accept(result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
    // Returning the fraction unchanged gives a refused collider no effect, so an accepted one
    // behind it can still be found.
    if (!hit)
        return m_closestHitFraction;
    collider = hit;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return m_closestHitFraction;
}

btScalar ClosestSweepQuery::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                            bool normalInWorldSpace) {
    if (result.m_hitFraction <= 0 || result.m_hitFraction >= m_closestHitFraction)
        return m_closestHitFraction;
    Collider* hit = _filter.Accept(result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
    if (!hit)
        return m_closestHitFraction;
    collider = hit;
    m_closestHitFraction = result.m_hitFraction;
    point = result.m_hitPointLocal;
    // A normal is a direction, so only the rotation basis is applied to bring it to world space,
    // not the object's translation.
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return m_closestHitFraction;
}

}  // namespace engine
