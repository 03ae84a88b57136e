/*
 * Holds a body's settings and passes them on to its actor whenever it has one. Most setters check
 * or mask the value, store it in the component and push it through ApplyToSimulation; without an
 * actor the stored value simply waits. Velocities differ: with an actor they live in the Bullet
 * body, otherwise in the component's own fields. Pose changes go to the transform first, then to
 * the actor, then to DrawnPoses, so that the jump is drawn as one.
 */
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <sstream>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

RigidBody::~RigidBody() = default;

void RigidBody::Describe(TypeBuilder<RigidBody>& type) {
    type.Field("mass", &RigidBody::_mass);
    type.Field("drag", &RigidBody::_drag);
    type.Field("angularDrag", &RigidBody::_angularDrag);
    type.Field("useGravity", &RigidBody::_useGravity);
    type.Field("isKinematic", &RigidBody::_isKinematic);
    type.Field("constraints", &RigidBody::_constraints);
}

// Values read from content do not pass through the setters, so their ranges are enforced here,
// before the body joins the world.
void RigidBody::RepairFields() {
    auto repair = [&](const char* field, float& value, float fallback, bool valid) {
        if (valid)
            return;
        std::ostringstream text;
        text << "RigidBody on '" << Owner().Name() << "': " << field << " " << value
             << " is out of range; using " << fallback;
        Log::Warning(text.str());
        value = fallback;
    };
    // Zero is valid for both drags but not for mass. A content mass of -2 logs a warning and
    // becomes 1; NaN and infinity fail the isfinite test and are replaced too.
    repair("mass", _mass, 1.0f, std::isfinite(_mass) && _mass > 0.0f);
    repair("drag", _drag, 0.0f, std::isfinite(_drag) && _drag >= 0.0f);
    repair("angularDrag", _angularDrag, 0.05f, std::isfinite(_angularDrag) && _angularDrag >= 0.0f);
    // Masking keeps the valid flags, so a value with one unknown bit still freezes the axes it
    // names.
    const auto known = _constraints & RigidBodyConstraints::FreezeAll;
    if (known != _constraints) {
        Log::Warning("RigidBody on '" + Owner().Name() + "': constraints " +
                     std::to_string(static_cast<uint32_t>(_constraints)) +
                     " has unknown bits; they are ignored");
        _constraints = known;
    }
}

// Shared by the two drag setters; SetMass has its own check because it must refuse 0 as well.
bool RigidBody::AcceptNonNegative(const char* field, float value) const {
    if (std::isfinite(value) && value >= 0.0f)
        return true;
    std::ostringstream text;
    text << "RigidBody on '" << Owner().Name() << "': " << field << " " << value
         << " must be a finite value of 0 or more; the previous value stays";
    Log::Warning(text.str());
    return false;
}

void RigidBody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        std::ostringstream text;
        text << "RigidBody on '" << Owner().Name() << "': mass " << mass
             << " must be positive and finite (make the body kinematic to hold it still); the previous "
                "value stays";
        Log::Warning(text.str());
        return;
    }
    _mass = mass;
    ApplyToSimulation();
}

void RigidBody::SetDrag(float drag) {
    if (!AcceptNonNegative("drag", drag))
        return;
    _drag = drag;
    ApplyToSimulation();
}

void RigidBody::SetAngularDrag(float angularDrag) {
    if (!AcceptNonNegative("angularDrag", angularDrag))
        return;
    _angularDrag = angularDrag;
    ApplyToSimulation();
}

void RigidBody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    ApplyToSimulation();
}

void RigidBody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic)
        return;
    _isKinematic = isKinematic;
    // A switch of motion type goes through ApplyMotion, not ApplyToSimulation, and is passed on
    // even when the actor is dirty.
    if (_actor)
        _actor->ApplyMotion();
}

void RigidBody::SetConstraints(RigidBodyConstraints constraints) {
    // Unknown bits are dropped silently here, while RepairFields warns about them.
    _constraints = constraints & RigidBodyConstraints::FreezeAll;
    ApplyToSimulation();
}

void RigidBody::SetConstraint(RigidBodyConstraints flags, bool frozen) {
    // The flags may name several axes. With FreezePositionX and FreezeRotationY set, clearing
    // FreezeRotationY leaves FreezePositionX in place.
    SetConstraints(frozen ? (_constraints | flags) : (_constraints & ~flags));
}

// A dirty actor is waiting for its rebuild, so pushing single properties into it now is skipped;
// the component's fields already hold the new values.
void RigidBody::ApplyToSimulation() {
    if (_actor && !_actor->IsDirty())
        _actor->ApplyBodyProperties();
}

Vec3 RigidBody::Velocity() const {
    return _actor ? ToVec3(_actor->Rigid()->getLinearVelocity()) : _velocity;
}

void RigidBody::SetVelocity(const Vec3& velocity) {
    if (!_actor) {
        _velocity = velocity;
        return;
    }
    btRigidBody& rigid = *_actor->Rigid();
    // The factor keeps frozen axes still: with a linear factor of (1, 0, 1), a written velocity of
    // (3, 5, 0) becomes (3, 0, 0).
    rigid.setLinearVelocity(ToBullet(velocity) * rigid.getLinearFactor());
}

Vec3 RigidBody::AngularVelocity() const {
    return _actor ? ToVec3(_actor->Rigid()->getAngularVelocity()) : _angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vec3& angularVelocity) {
    if (!_actor) {
        _angularVelocity = angularVelocity;
        return;
    }
    btRigidBody& rigid = *_actor->Rigid();
    rigid.setAngularVelocity(ToBullet(angularVelocity) * rigid.getAngularFactor());
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    // Unlike a velocity, a force given without an actor is dropped, not kept for later.
    if (!_actor || _isKinematic)
        return;
    btRigidBody& rigid = *_actor->Rigid();
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass when it integrates, so multiplying first
            // cancels that: an acceleration of 10 on mass 2 goes in as force 20 and comes out as
            // 10.
            rigid.applyCentralForce(f * _mass);
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Writing the velocity directly leaves mass out of it. Bullet's force and impulse
            // calls apply the linear factor themselves; here it must be done by hand, or frozen
            // axes would start to move.
            rigid.setLinearVelocity(rigid.getLinearVelocity() + f * rigid.getLinearFactor());
            break;
    }
}

Vec3 RigidBody::Position() const {
    return GetTransform().Position();
}

Quat RigidBody::Rotation() const {
    return GetTransform().Rotation();
}

// The transform must be written before Teleport, which takes the body to where the transform
// stands. Only the drawn position is snapped, so a turn in progress is still shown smoothly.
void RigidBody::SetPosition(const Vec3& position) {
    GetTransform().SetPosition(position);
    Teleport();
    GetWorld().Service<DrawnPoses>().SnapPosition(Owner());
}

// A rotation tween turns the body this way every frame: its motion along its path is still shown
// smoothly, only the turn is shown as set.
void RigidBody::SetRotation(const Quat& rotation) {
    GetTransform().SetRotation(rotation);
    Teleport();
    GetWorld().Service<DrawnPoses>().SnapRotation(Owner());
}

void RigidBody::SnapToTransform() {
    Teleport();
    DrawnPoses& drawn = GetWorld().Service<DrawnPoses>();
    drawn.SnapPosition(Owner());
    drawn.SnapRotation(Owner());
}

void RigidBody::Teleport() {
    // A body waiting for its rebuild takes its pose from the transform then anyway.
    if (_actor && !_actor->IsDirty())
        _actor->Teleport();
}

void RigidBody::OnEnable() {
    RepairFields();
    GetWorld().Service<PhysicsWorld>().AddBody(*this);
}

void RigidBody::OnDisable() {
    // Uses the world stored in _physics, not a service lookup as in OnEnable; null means there is
    // no world to leave.
    if (_physics)
        _physics->RemoveBody(*this);
}

}  // namespace engine
