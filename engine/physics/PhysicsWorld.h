#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/DrawnPoses.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TransformWatch.h"

namespace engine {

class Collider;
class ContactTracker;
class PhysicsActor;
class RigidBody;
class Simulation;

// The physics of one World: reached as world.Service<PhysicsWorld>() and created by the first
// collider or body that goes live.
//
// The simulation advances once per fixed step of the world's clock (Time::FixedDeltaTime, 50 Hz by
// default, so independent of the frame rate), in FrameStage::PhysicsStep, that is after every
// component's OnPhysicsStep of that step. Each step:
//   1. transforms written by code since the last step are pushed to the simulation (bodies, static
//      colliders, re-parenting, layer changes, colliders and bodies that came or went);
//   2. the simulation advances by one fixed step;
//   3. dynamic bodies write their pose to their transforms;
//   4. contact and trigger callbacks go out (see ContactReceiver), in a fixed order.
// The same inputs give bit-identical results. While the world shows its frames through DrawnPoses,
// each step also hands it the poses of the dynamic bodies before and after the step; nothing the
// simulation does depends on that.
class PhysicsWorld : public WorldService {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Default (0, −9.81, 0).
    const Vec3& Gravity() const { return _gravity; }
    void SetGravity(const Vec3& gravity);

    // Layers 0..31, all colliding with each other at first. A layer outside that range is refused
    // with a warning.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return _layers.Collides(a, b); }

    // Queries see colliders where the last physics step left them, and those that came, went or
    // changed shape since; a transform written by code since that step is only sure to be seen once
    // the next step (or SyncTransforms) has pushed it. Checking every transform before each query
    // would cost more than the query.
    //
    // The first collider along the ray, up to maxDistance, whose layer is in the mask. A collider that
    // contains the origin is not reported (the ray finds what lies beyond it). A zero or non-finite
    // direction, or a negative or non-finite distance, reports nothing (with a warning).
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      LayerMask layers = kAllLayers,
                                      TriggerQuery triggers = TriggerQuery::Ignore);
    // The first collider that a sphere of the radius, moved from origin along direction by up to
    // maxDistance, would touch. A collider the sphere already overlaps at the origin is not reported,
    // so a probe from inside a body ignores that body, and one starting in a block sees what lies
    // beyond. The hit's distance is how far the centre travelled. A radius that is not positive and
    // finite reports nothing (with a warning).
    std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                         float maxDistance, LayerMask layers = kAllLayers,
                                         TriggerQuery triggers = TriggerQuery::Ignore);

    // Applies pending changes (step 1 above) now, so that queries see transforms just written.
    void SyncTransforms();
    // Physics steps run so far.
    uint64_t StepCount() const { return _stepCount; }

  private:
    friend class Collider;
    friend class RigidBody;
    friend class PhysicsActor;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);

    void Step();
    void CheckForChanges();
    void Note(PhysicsActor& actor, const TransformWatch::Entry& entry, TransformWatch::Change change,
              bool relayered);
    void ApplyStructuralChanges();
    void RebuildWatch();
    void Rebind();
    void Detach(Collider& collider);
    void RebuildDirtyActors();
    void RemoveActor(PhysicsActor& actor);
    void UpdateStepLength();
    void PullDynamicPoses();
    void KeepPosesBeforeStep();
    void ShowStep();
    void Deliver(const ContactEvent& event);
    void DeliverToSide(const ContactEvent& event, bool sideA);
    static Collider* StillRegistered(const Handle<Collider>& handle, uint32_t id);

    World& _world;
    Vec3 _gravity{0.0f, -9.81f, 0.0f};
    LayerMatrix _layers;
    std::unique_ptr<ContactTracker> _contacts;
    std::unique_ptr<Simulation> _simulation;
    // Registration order; actors in creation order: both fix the order of everything below.
    std::vector<Collider*> _colliders;
    TransformWatch _watch;
    std::vector<std::unique_ptr<PhysicsActor>> _actors;
    std::vector<PhysicsActor*> _bodyActors;  // made with the watch list
    std::vector<PhysicsActor*> _touched;     // actors with changes noted during a check
    std::vector<Transform*> _moved;          // scratch lists of a check
    std::vector<uint32_t> _movedEntries;
    std::vector<ContactEvent> _events;
    DrawnPoses& _drawn;
    std::vector<DrawnPoses::Pose> _posesBefore;  // of _bodyActors, while _drawn is enabled
    std::unordered_map<const std::type_info*, bool> _receiverTypes;  // component types that receive contacts
    uint32_t _nextColliderId = 1;
    bool _bindingsDirty = false;
    bool _actorsDirty = false;
    float _stepLength = 0.0f;
    uint64_t _stepCount = 0;
    World::HookId _hook = 0;
};

}  // namespace engine
