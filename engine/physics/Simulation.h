#pragma once

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>

namespace engine {

// The Bullet side of a PhysicsWorld: a discrete dynamics world and the parts it is made of, set up
// for our use: pairs filtered by PhysicsActor::MayInteract, a hook right after collision detection
// (where contacts are read), bounds updated only for what moved, and per-point friction and
// bounciness from the colliders.
class Simulation {
  public:
    explicit Simulation(std::function<void(btCollisionDispatcher&)> afterCollisionDetection);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    btDiscreteDynamicsWorld& Dynamics();
    // One fixed step of the given length.
    void Step(float seconds);

  private:
    class SteppedWorld;
    class PairFilter;

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<PairFilter> _filter;
    std::unique_ptr<SteppedWorld> _dynamics;
};

}  // namespace engine
