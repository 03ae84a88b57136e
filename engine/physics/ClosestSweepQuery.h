#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/physics/QueryFilter.h"

namespace engine {

class Collider;

// The closest accepted hit of a swept sphere. A hit at the very start (a collider the sphere already
// overlaps) is not taken.
class ClosestSweepQuery final : public btCollisionWorld::ConvexResultCallback {
  public:
    explicit ClosestSweepQuery(const QueryFilter& filter) : _filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return _filter.MayHitActor(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    Collider* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};

  private:
    QueryFilter _filter;
};

}  // namespace engine
