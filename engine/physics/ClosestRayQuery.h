#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/physics/QueryFilter.h"

namespace engine {

class Collider;

// The closest accepted hit of a ray. A hit at the very start (a collider around the origin) is not
// taken.
class ClosestRayQuery final : public btCollisionWorld::RayResultCallback {
  public:
    explicit ClosestRayQuery(const QueryFilter& filter) : _filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return _filter.MayHitActor(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

  private:
    QueryFilter _filter;
};

}  // namespace engine
