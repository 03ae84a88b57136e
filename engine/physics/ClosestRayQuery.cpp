/*
 * Narrows a ray to its nearest accepted hit: the returned fraction becomes Bullet's new limit, and
 * a rejected hit leaves it unchanged so the ray passes on.
 */
#include "engine/physics/ClosestRayQuery.h"

namespace engine {
btScalar ClosestRayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    if (result.m_hitFraction <= 0 || result.m_hitFraction >= m_closestHitFraction)
        return m_closestHitFraction;
    Collider* hit = _filter.Accept(result.m_collisionObject, result.m_localShapeInfo);
    if (!hit)
        return m_closestHitFraction;
    collider = hit;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    // A local normal is rotated by the object's basis, so the stored one is in world space.
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return m_closestHitFraction;
}

}  // namespace engine
