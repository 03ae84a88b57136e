#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;

// What a query accepts: colliders on the mask's layers, triggers only when asked for.
struct QueryFilter {
    LayerMask layers;
    TriggerQuery triggers;

    bool MayHitActor(const btBroadphaseProxy* proxy) const;
    // The collider behind a hit (compound child by index), if the filter accepts it.
    Collider* Accept(const btCollisionObject* object, int childIndex) const;
};

// The closest accepted hit of a ray. Hits at the very start (a collider around the origin) are not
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

// The closest accepted hit of a swept sphere; likewise without hits at the very start.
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
