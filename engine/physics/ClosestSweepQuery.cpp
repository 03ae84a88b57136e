/*
 * Narrows a sweep to its nearest accepted hit; returning the unchanged fraction for a rejected one
 * lets the search go on to colliders behind it.
 */
#include "engine/physics/ClosestSweepQuery.h"

namespace engine {
btScalar ClosestSweepQuery::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                            bool normalInWorldSpace) {
    if (result.m_hitFraction <= 0 || result.m_hitFraction >= m_closestHitFraction)
        return m_closestHitFraction;
    Collider* hit = _filter.Accept(result.m_hitCollisionObject, result.m_localShapeInfo);
    if (!hit)
        return m_closestHitFraction;
    collider = hit;
    m_closestHitFraction = result.m_hitFraction;
    point = result.m_hitPointLocal;
    // The stored normal is in world space; a local one is rotated by the object's basis first.
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return m_closestHitFraction;
}

}  // namespace engine
