#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsActor;
class PhysicsWorld;
template <class T>
class TypeBuilder;

// Puts its object under physics while live. The colliders on the object and on its children (down to
// the next RigidBody) make up the body's shape; the body's origin is its object's position and is
// also its centre of mass. Its inertia is that of the box bounding its solid colliders.
//
// Dynamic bodies move by physics and write their pose to their transform after every step.
// Kinematic bodies follow their transform: code that writes the transform moves them, and what rests
// on them is carried along (their velocity is derived from that motion). Code may also write the
// transform of a dynamic body: it is moved there before the next step, keeping its velocity.
// SetPosition and SetRotation write the transform and the body at once; on a kinematic body they are
// a jump that carries nothing. SnapToTransform makes the same jump to a pose already written to the
// transform (or to a parent's). A jump is shown as one (see DrawnPoses): the frames drawn before the
// next step show the body where it was put, not on its way there.
//
// Bodies never sleep. Values set while the component is not live are kept and used when it is.
// Invalid values are refused with a warning; the previous value stays.
class RigidBody : public Component {
  public:
    ~RigidBody() override;

    // Content fields: mass, drag, angularDrag, useGravity, isKinematic, constraints. Values read from
    // content are checked when the body goes live: a bad one is replaced by the default, with a
    // warning.
    static void Describe(TypeBuilder<RigidBody>& type);

    // Kilograms; positive. Default 1.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Per physics step the velocity is multiplied by 1 / (1 + drag · step). Default 0.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    // The same for the angular velocity. Default 0.05.
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    // Whether the world's gravity acts on the body. Default true.
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // May change at any time; a body made dynamic keeps the velocity it had.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    // Frozen axes keep their velocity at zero; SetConstraints replaces the whole set.
    RigidBodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidBodyConstraints constraints);
    void SetConstraint(RigidBodyConstraints flags, bool frozen);

    // World velocity in units per second. A kinematic body's velocity comes from its motion at each
    // step; a value written in between holds until then, and stays if the body is made dynamic.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    // World angular velocity in radians per second.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& angularVelocity);
    // Applied at the centre of mass; see ForceMode. Forces act on the next physics step (from
    // OnPhysicsStep: on the step about to run). Ignored by kinematic bodies and bodies not live.
    // On a unit-mass body an impulse of v − Velocity() leaves the velocity at v: to the last bit
    // whenever that float difference is exact (from rest, or from between half and twice v on each
    // axis), and otherwise within one float rounding of v.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    // World pose of the body's object.
    Vec3 Position() const;
    Quat Rotation() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    // Takes the body to where its transform stands now, at once: no sweep through what lies between,
    // nothing carried along, and no velocity derived from the jump.
    void SnapToTransform();

  protected:
    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class PhysicsWorld;
    friend class PhysicsActor;

    bool AcceptNonNegative(const char* field, float value) const;
    void RepairFields();
    void ApplyToSimulation();
    void Teleport();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidBodyConstraints _constraints = RigidBodyConstraints::None;
    // Kept while the body is not simulated.
    Vec3 _velocity{0.0f};
    Vec3 _angularVelocity{0.0f};

    PhysicsWorld* _physics = nullptr;
    PhysicsActor* _actor = nullptr;
};

}  // namespace engine
