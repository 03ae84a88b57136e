#include "engine/physics/Simulation.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsActor.h"

namespace engine {
namespace {

const Collider* ColliderOfShape(const btCollisionObjectWrapper* wrapper) {
    return static_cast<const Collider*>(wrapper->getCollisionShape()->getUserPointer());
}

// Every simulation object of ours asks for this per new contact point: the colliders' friction
// averaged and the larger bounciness. The shapes met here are the colliders' own (compound children
// included), each pointing back at its collider.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                      const btCollisionObjectWrapper* wrapper1, int, int) {
    const Collider* c0 = ColliderOfShape(wrapper0);
    const Collider* c1 = ColliderOfShape(wrapper1);
    if (c0 && c1) {
        point.m_combinedFriction = 0.5f * (c0->Friction() + c1->Friction());
        point.m_combinedRestitution = std::max(c0->Bounciness(), c1->Bounciness());
    }
    return true;
}

}  // namespace

class Simulation::SteppedWorld final : public btDiscreteDynamicsWorld {
  public:
    SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                 btCollisionConfiguration* configuration, std::function<void(btCollisionDispatcher&)> hook)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), _hook(std::move(hook)) {}

    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        _hook(*static_cast<btCollisionDispatcher*>(getDispatcher()));
    }

  private:
    std::function<void(btCollisionDispatcher&)> _hook;
};

class Simulation::PairFilter final : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = PhysicsActor::Of(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const auto* b = PhysicsActor::Of(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        return a && b && PhysicsActor::MayInteract(*a, *b);
    }
};

Simulation::Simulation(std::function<void(btCollisionDispatcher&)> afterCollisionDetection)
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _filter(std::make_unique<PairFilter>()),
      _dynamics(std::make_unique<SteppedWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                               _configuration.get(), std::move(afterCollisionDetection))) {
    gContactAddedCallback = &CombineMaterials;
    _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Static colliders update their bounds when they are moved, not every step.
    _dynamics->setForceUpdateAllAabbs(false);
    _dynamics->setGravity(btVector3(0, 0, 0));
}

Simulation::~Simulation() = default;

btDiscreteDynamicsWorld& Simulation::Dynamics() {
    return *_dynamics;
}

void Simulation::Step(float seconds) {
    // No sub-stepping and no interpolation: the world's clock already gives fixed steps.
    _dynamics->stepSimulation(seconds, 0, seconds);
}

}  // namespace engine
