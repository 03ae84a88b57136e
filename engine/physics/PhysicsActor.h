#pragma once

#include <memory>
#include <vector>

#include "engine/core/DrawnPoses.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class btTransform;
class btVector3;

namespace engine {

class Collider;
class PhysicsWorld;
class RigidBody;
class SceneObject;

// One object of the simulation: a RigidBody with its colliders as one compound shape, or a single
// static collider. Owned by the PhysicsWorld; it keeps the simulation in step with the components.
class PhysicsActor {
  public:
    friend class TransformWatch;

    PhysicsActor(PhysicsWorld& physics, RigidBody& body);
    PhysicsActor(PhysicsWorld& physics, Collider& collider);
    ~PhysicsActor();
    PhysicsActor(const PhysicsActor&) = delete;
    PhysicsActor& operator=(const PhysicsActor&) = delete;

    // The actor behind a simulation object, or none.
    static const PhysicsActor* Of(const btCollisionObject* object);
    // Whether two actors may produce contacts or trigger overlaps at all (layers and body kinds).
    static bool MayInteract(const PhysicsActor& a, const PhysicsActor& b);

    RigidBody* Body() const { return _body; }
    bool IsDynamic() const;
    // The object whose pose is the actor's: the body's object, or none for a static collider, whose
    // pose comes from its own object.
    const SceneObject* Frame() const;
    const std::vector<Collider*>& Colliders() const { return _colliders; }
    // The collider behind a compound child index (a static actor's only collider for any index).
    Collider* ColliderAt(int index) const;
    LayerMask Layers() const { return _layers; }
    bool HasTrigger() const { return _hasTrigger; }
    bool AllTriggers() const { return _allTriggers; }
    Vec3 LinearVelocity() const;
    btRigidBody* Rigid() const;

    // Body actors gather the colliders bound to them; the next Rebuild makes the compound.
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    bool IsDirty() const { return _dirty; }
    void MarkDirty();

    // Shapes, filter, material, mass and pose from the components; (re-)enters the simulation.
    void Rebuild();
    // A collider's layer changed: new filter, re-entered so that pairs are found again.
    void RefreshFilter();
    // The body became kinematic or dynamic: re-entered with its new kind.
    void ApplyMotion();
    // Mass, drag, gravity and axis locks, in place.
    void ApplyBodyProperties();
    // Code moved the actor's frame (or a static collider's object): follow it. Kinematic bodies
    // move (and carry what rests on them); others jump there.
    void PushPose();
    // Jump to the transform's pose with no implied motion.
    void Teleport();
    // After a step: a dynamic body writes its pose to its transform.
    void PullPose();
    // Where the simulation has the actor's frame.
    DrawnPoses::Pose SimulatedPose() const;
    // Changes the world's check noted: re-filter, follow the transform (unless a rebuild is due).
    bool HasNotes() const { return _notedMove || _notedLayers; }
    void Note(bool moved, bool relayered);
    void ApplyNotes();

  private:
    void Enter();
    void Leave();
    void ComputeFilter();
    void BuildStatic();
    void BuildBodyShape();
    void BuildCompound();
    void ApplyFlags();
    void ApplyMassAndKind();
    btVector3 BoxInertia() const;
    btTransform FramePose() const;
    void RestampFrame();
    void UpdateBounds();

    PhysicsWorld& _physics;
    RigidBody* _body = nullptr;
    std::vector<Collider*> _colliders;
    std::unique_ptr<btCollisionObject> _object;
    std::unique_ptr<btCollisionShape> _shape;
    std::vector<std::unique_ptr<btCollisionShape>> _childShapes;
    // Its chain's entry in the physics world's TransformWatch (the body's own, or the collider's).
    size_t _frameWatch = static_cast<size_t>(-1);
    // Whether the shape is a compound of the colliders (child index = collider index) or the one
    // collider's own shape.
    bool _compound = false;
    bool _inSimulation = false;
    bool _notedMove = false;
    bool _notedLayers = false;
    bool _dirty = true;
    LayerMask _layers = kNoLayers;
    LayerMask _collidesWith = kNoLayers;
    bool _hasTrigger = false;
    bool _allTriggers = false;
};

}  // namespace engine
