/*
 * Keeps one Bullet object in step with the scene: a rigid body with the colliders it carries, or a
 * single collider without a body. Attach and Detach only mark the actor dirty; Rebuild then takes
 * it out of the simulation, renews filter, shape, flags and mass, places it and puts it back.
 * Between rebuilds, Note gathers moves and layer changes for ApplyNotes to push in, and PullPose
 * writes the simulated pose of a dynamic body back to its object. Filter and mass changes are made
 * between Leave and Enter.
 */
#include "engine/physics/PhysicsActor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Simulation.h"

namespace engine {
namespace {

// Shapes get positive sizes even from a mirrored object: a scale of (-2, 1, 1) becomes (2, 1, 1).
Vec3 AbsoluteScale(const SceneObject& object) {
    return glm::abs(object.GetTransform().LossyScale());
}

// Where a collider's shape sits in the world: its object's pose, moved by the (scaled) centre.
btTransform ColliderWorldPose(const Collider& collider) {
    const Transform& t = collider.Owner().GetTransform();
    return ToBullet(t.TransformPoint(collider.Center()), t.Rotation());
}

// Bullet's damping d scales the velocity by (1 − d)^step; drag means 1 / (1 + drag · step).
float DampingFor(float drag, float step) {
    // A step of zero would divide by zero in the exponent below; negative drag counts as none.
    if (drag <= 0.0f || step <= 0.0f)
        return 0.0f;
    // Drag 1 with a step of 0.5: perStep is 0.667, its square 0.444, so d is 0.556, and Bullet's
    // (1 − 0.556)^0.5 gives 0.667 again.
    const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * step);
    return static_cast<float>(1.0 - std::pow(perStep, 1.0 / step));
}

// A factor of 0 stops motion on a frozen axis, 1 leaves it free.
btVector3 AxisFactors(RigidBodyConstraints c, RigidBodyConstraints x, RigidBodyConstraints y,
                      RigidBodyConstraints z) {
    return {HasAny(c, x) ? 0.0f : 1.0f, HasAny(c, y) ? 0.0f : 1.0f, HasAny(c, z) ? 0.0f : 1.0f};
}

}  // namespace

PhysicsActor::PhysicsActor(PhysicsWorld& physics, RigidBody& body) : _physics(physics), _body(&body) {
    // An empty placeholder until the first Rebuild, as the colliders come later through Attach.
    _shape = std::make_unique<btCompoundShape>();
    _compound = true;
    btRigidBody::btRigidBodyConstructionInfo info(body.Mass(), nullptr, _shape.get());
    auto rigid = std::make_unique<btRigidBody>(info);
    // The destructor saves the velocities in these fields, so a body that gets a new actor keeps
    // its speed.
    rigid->setLinearVelocity(ToBullet(body._velocity));
    rigid->setAngularVelocity(ToBullet(body._angularVelocity));
    _object = std::move(rigid);
    _object->setUserPointer(this);
    MarkDirty();
}

PhysicsActor::PhysicsActor(PhysicsWorld& physics, Collider& collider) : _physics(physics) {
    _colliders.push_back(&collider);
    collider._actor = this;
    // Has no shape yet; BuildStatic supplies it, so a Rebuild has to come before the actor enters
    // the simulation.
    _object = std::make_unique<btCollisionObject>();
    _object->setUserPointer(this);
    MarkDirty();
}

PhysicsActor::~PhysicsActor() {
    // First of all, because the simulation refers to the object and shape that are about to be
    // freed.
    Leave();
    TransformWatch& watch = _physics._watch;
    watch.Blank(_frameWatch);
    watch.MarkStale();
    // The colliders may outlive the actor and must not keep pointing at it.
    for (Collider* c : _colliders) {
        watch.Blank(c->_watch);
        c->_actor = nullptr;
    }
    if (_body) {
        const btRigidBody& rigid = *Rigid();
        _body->_velocity = ToVec3(rigid.getLinearVelocity());
        _body->_angularVelocity = ToVec3(rigid.getAngularVelocity());
        _body->_actor = nullptr;
    }
}

// The cast cannot check its input: the user pointer of an object passed here has to be an actor,
// as both constructors set it, or null.
const PhysicsActor* PhysicsActor::Of(const btCollisionObject* object) {
    return object ? static_cast<const PhysicsActor*>(object->getUserPointer()) : nullptr;
}

bool PhysicsActor::MayInteract(const PhysicsActor& a, const PhysicsActor& b) {
    // One direction is enough because the layer matrix is symmetric. The layers are those of all
    // colliders together, so a pair let through here can still be rejected by
    // ContactTracker::Classify.
    if ((a._layers & b._collidesWith) == kNoLayers)
        return false;
    if (a.IsDynamic() || b.IsDynamic())
        return true;
    // With no dynamic side only a trigger overlap can matter: a kinematic body and a static
    // trigger pass, two solid kinematic bodies do not.
    return (a._body || b._body) && (a._hasTrigger || b._hasTrigger);
}

bool PhysicsActor::IsDynamic() const {
    return _body && !_body->IsKinematic();
}

const SceneObject* PhysicsActor::Frame() const {
    return _body ? &_body->Owner() : nullptr;
}

Collider* PhysicsActor::ColliderAt(int index) const {
    // A plain shape stands for one collider, so the index means nothing here and may be negative.
    if (!_compound)
        return _colliders.empty() ? nullptr : _colliders.front();
    // Works because BuildCompound adds the children in the order of _colliders; that match holds
    // from a Rebuild until the next Attach or Detach.
    return (index >= 0 && static_cast<size_t>(index) < _colliders.size()) ? _colliders[index] : nullptr;
}

Vec3 PhysicsActor::LinearVelocity() const {
    return _body ? ToVec3(Rigid()->getLinearVelocity()) : Vec3(0.0f);
}

// The cast holds because the constructor that takes a body creates a btRigidBody.
btRigidBody* PhysicsActor::Rigid() const {
    return _body ? static_cast<btRigidBody*>(_object.get()) : nullptr;
}

// Shape and filter stay as they are until Rebuild, so several changes cost one rebuild.
void PhysicsActor::MarkDirty() {
    _dirty = true;
    _physics._actorsDirty = true;
}

void PhysicsActor::Attach(Collider& collider) {
    _colliders.push_back(&collider);
    collider._actor = this;
    MarkDirty();
}

void PhysicsActor::Detach(Collider& collider) {
    std::erase(_colliders, &collider);
    _physics._watch.Blank(collider._watch);
    collider._actor = nullptr;
    MarkDirty();
}

void PhysicsActor::Enter() {
    if (_inSimulation)
        return;
    btDiscreteDynamicsWorld& dynamics = _physics._simulation->Dynamics();
    // Bullet takes group and mask when an object is added, so a changed filter needs a Leave and
    // an Enter to count.
    const int group = static_cast<int>(_layers);
    const int mask = static_cast<int>(_collidesWith);
    if (_body)
        dynamics.addRigidBody(Rigid(), group, mask);
    else
        dynamics.addCollisionObject(_object.get(), group, mask);
    _inSimulation = true;
}

void PhysicsActor::Leave() {
    if (!_inSimulation)
        return;
    // Removal also drops the pairs and contact points Bullet has cached for the object; they are
    // found anew after Enter.
    btDiscreteDynamicsWorld& dynamics = _physics._simulation->Dynamics();
    if (_body)
        dynamics.removeRigidBody(Rigid());
    else
        dynamics.removeCollisionObject(_object.get());
    _inSimulation = false;
}

void PhysicsActor::Rebuild() {
    // The shape, filter and kind change below, none of which may happen under a running
    // simulation. The shape comes before the mass, since BoxInertia measures it.
    Leave();
    ComputeFilter();
    if (_body)
        BuildBodyShape();
    else
        BuildStatic();
    ApplyFlags();
    if (_body)
        ApplyMassAndKind();
    // The actor is outside the simulation here, so UpdateBounds does nothing; Enter computes the
    // bounds from the new shape and pose.
    Teleport();
    _physics._watch.MarkStale();  // its new stamps come with the rebuilt list
    _dirty = false;
    Enter();
}

void PhysicsActor::ComputeFilter() {
    _layers = kNoLayers;
    _hasTrigger = false;
    // A body without colliders does not count as all triggers.
    _allTriggers = !_colliders.empty();
    for (Collider* c : _colliders) {
        // Classify reads this stored layer, so a layer change on the object takes effect only when
        // the filter is computed again.
        c->_layer = c->Owner().Layer();
        _layers |= LayerBit(c->_layer);
        _hasTrigger = _hasTrigger || c->IsTrigger();
        _allTriggers = _allTriggers && c->IsTrigger();
    }
    _collidesWith = _physics._layers.RowsOf(_layers);
}

// Layers affect neither shape nor mass, so entering again with new masks is enough.
void PhysicsActor::RefreshFilter() {
    Leave();
    ComputeFilter();
    Enter();
    _physics._watch.MarkStale();  // its entries hold the layers
}

void PhysicsActor::BuildStatic() {
    // Needs its collider: a static actor must not be rebuilt after its collider was detached. The
    // collider's centre is not part of the shape; FramePose puts it into the object's pose.
    Collider& collider = *_colliders.front();
    _shape = collider.CreateShape(AbsoluteScale(collider.Owner()));
    _shape->setUserPointer(&collider);
    _object->setCollisionShape(_shape.get());
}

void PhysicsActor::BuildBodyShape() {
    // Fixes the child order by registration, whatever the order of attaching.
    std::sort(_colliders.begin(), _colliders.end(),
              [](const Collider* a, const Collider* b) { return a->_physicsId < b->_physicsId; });
    // The common kinematic block: one collider on the body's own object, centred. Its shape serves
    // as the body's, which spares the compound's per-step cost.
    const Collider* only = _colliders.size() == 1 ? _colliders.front() : nullptr;
    // Any other collider needs an offset from the body's pose, which only a compound child can
    // hold. A body with no collider gets an empty compound.
    _compound = !(only && &only->Owner() == &_body->Owner() && only->Center() == Vec3(0.0f));
    if (!_compound) {
        _childShapes.clear();
        _shape = only->CreateShape(AbsoluteScale(only->Owner()));
        _shape->setUserPointer(_colliders.front());
        _object->setCollisionShape(_shape.get());
        return;
    }
    BuildCompound();
}

void PhysicsActor::BuildCompound() {
    const Transform& frame = _body->GetTransform();
    const Quat toBody = glm::inverse(frame.Rotation());
    const Vec3 origin = frame.Position();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(_colliders.size()));
    std::vector<std::unique_ptr<btCollisionShape>> children;
    for (Collider* c : _colliders) {
        const Transform& t = c->GetTransform();
        auto shape = c->CreateShape(AbsoluteScale(c->Owner()));
        shape->setUserPointer(c);
        // A world distance turned into the body's axes: an unturned body at (10, 0, 0) and a
        // centre at (10, 2, 0) give (0, 2, 0). Scale is not divided out, because the shapes
        // already have their world size.
        const Vec3 offset = toBody * (t.TransformPoint(c->Center()) - origin);
        compound->addChildShape(ToBullet(offset, toBody * t.Rotation()), shape.get());
        children.push_back(std::move(shape));
    }
    // The object takes the new compound before the old shapes are freed. The compound only refers
    // to its children, so _childShapes has to own them for as long as it lives.
    _object->setCollisionShape(compound.get());
    _shape = std::move(compound);
    _childShapes = std::move(children);
}

void PhysicsActor::ApplyFlags() {
    // The material flag makes Bullet call the contact-added callback for this object's points.
    int flags = _object->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Only when every collider is a trigger. A mixed actor keeps its response, and
    // ContactTracker::Scan removes its trigger points one by one.
    if (_allTriggers)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    _object->setCollisionFlags(flags);
    // Bullet skips a pair when both sides are inactive, so static objects cost nothing among
    // themselves.
    if (!_body)
        _object->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsActor::ApplyMassAndKind() {
    ApplyBodyProperties();
    btRigidBody& rigid = *Rigid();
    // Both kind bits are cleared first, so a body switched from kinematic to dynamic does not keep
    // the old kind.
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (_body->IsKinematic()) {
        // Bullet marks a massless body static; kinematic is what it is.
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    rigid.setCollisionFlags(flags);
    // Otherwise Bullet would overwrite the body's gravity with the world's on adding it, and
    // UseGravity would be lost.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bodies never fall asleep, so nothing has to wake them when their support moves away.
    rigid.forceActivationState(DISABLE_DEACTIVATION);
    rigid.updateInertiaTensor();
}

void PhysicsActor::ApplyBodyProperties() {
    btRigidBody& rigid = *Rigid();
    const RigidBody& body = *_body;
    if (!body.IsKinematic())
        rigid.setMassProps(body.Mass(), BoxInertia());
    rigid.setGravity(body.UseGravity() ? ToBullet(_physics.Gravity()) : btVector3(0, 0, 0));
    const float step = _physics._stepLength;
    // Fitted to the current step length, so it has to be applied again when that length changes.
    rigid.setDamping(DampingFor(body.Drag(), step), DampingFor(body.AngularDrag(), step));
    using C = RigidBodyConstraints;
    const C c = body.Constraints();
    rigid.setLinearFactor(AxisFactors(c, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    rigid.setAngularFactor(AxisFactors(c, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    // Locks do not clear the velocity a body already has on an axis.
    rigid.setLinearVelocity(rigid.getLinearVelocity() * rigid.getLinearFactor());
    // The product is taken per axis: a spin of (3, 2, 1) with Y frozen has the factor (1, 0, 1)
    // and becomes (3, 0, 1).
    rigid.setAngularVelocity(rigid.getAngularVelocity() * rigid.getAngularFactor());
    rigid.updateInertiaTensor();
}

// Only for an actor with a body. Bullet looks at the body's kind when adding it, hence the way out
// and in again.
void PhysicsActor::ApplyMotion() {
    if (_dirty)
        return;  // the coming rebuild applies it
    Leave();
    ApplyMassAndKind();
    Enter();
}

btVector3 PhysicsActor::BoxInertia() const {
    // The box bounding the solid colliders, in the body's frame; a unit cube when there is none.
    btVector3 low(-0.5f, -0.5f, -0.5f);
    btVector3 high(0.5f, 0.5f, 0.5f);
    bool any = false;
    const auto* compound = _compound ? static_cast<const btCompoundShape*>(_shape.get()) : nullptr;
    for (size_t i = 0; i < _colliders.size(); ++i) {
        if (_colliders[i]->IsTrigger())
            continue;
        btVector3 childLow;
        btVector3 childHigh;
        if (compound) {
            // Child i is collider i only while the shape matches _colliders; the early return of
            // ApplyMotion on a dirty actor keeps this so.
            const int child = static_cast<int>(i);
            compound->getChildShape(child)->getAabb(compound->getChildTransform(child), childLow, childHigh);
        } else {
            _shape->getAabb(btTransform::getIdentity(), childLow, childHigh);
        }
        // The first solid box replaces the unit cube instead of growing it; later ones extend the
        // box.
        if (any) {
            low.setMin(childLow);
            high.setMax(childHigh);
        } else {
            low = childLow;
            high = childHigh;
            any = true;
        }
    }
    // The inertia of a solid box about its own centre: mass 12 and size (1, 2, 3) give m = 1 and
    // (13, 10, 5). An offset of the box from the body's origin is not counted.
    const btVector3 size = high - low;
    const btScalar m = _body->Mass() / 12.0f;
    return {m * (size.y() * size.y() + size.z() * size.z()), m * (size.x() * size.x() + size.z() * size.z()),
            m * (size.x() * size.x() + size.y() * size.y())};
}

btTransform PhysicsActor::FramePose() const {
    if (_body) {
        const Transform& t = _body->GetTransform();
        return ToBullet(t.Position(), t.Rotation());
    }
    return ColliderWorldPose(*_colliders.front());
}

void PhysicsActor::RestampFrame() {
    // A body's colliders keep their stamps: they are relative to the body and only a rebuild
    // takes them in.
    _physics._watch.Restamp(_frameWatch);
}

void PhysicsActor::UpdateBounds() {
    // Outside the simulation the object has no broadphase entry to update.
    if (_inSimulation)
        _physics._simulation->Dynamics().updateSingleAabb(_object.get());
}

void PhysicsActor::PushPose() {
    const btTransform pose = FramePose();
    // A dynamic body keeps its velocity. A kinematic one keeps its interpolation pose, from which
    // Bullet derives the speed of the move, so it pushes what it meets; Teleport resets that pose
    // as well.
    if (_body && !_body->IsKinematic())
        Rigid()->setCenterOfMassTransform(pose);
    else
        _object->setWorldTransform(pose);
    RestampFrame();
    UpdateBounds();
}

void PhysicsActor::Teleport() {
    const btTransform pose = FramePose();
    if (_body) {
        btRigidBody& rigid = *Rigid();
        rigid.setCenterOfMassTransform(pose);
        // Bullet derives a kinematic body's velocity from the pose it had before: after a jump that
        // is the new pose too, or the next step would move it there at speed, carrying what it meets.
        rigid.setInterpolationWorldTransform(pose);
    } else {
        _object->setWorldTransform(pose);
    }
    RestampFrame();
    UpdateBounds();
}

void PhysicsActor::Note(bool moved, bool relayered) {
    // Notes add up: a later call with false does not take back an earlier one.
    _notedMove = _notedMove || moved;
    _notedLayers = _notedLayers || relayered;
}

void PhysicsActor::ApplyNotes() {
    // A dirty actor drops its notes, since Rebuild reads the layers and the pose afresh.
    if (!_dirty) {
        if (_notedLayers)
            RefreshFilter();
        if (_notedMove)
            PushPose();
    }
    _notedMove = false;
    _notedLayers = false;
}

DrawnPoses::Pose PhysicsActor::SimulatedPose() const {
    const btTransform& pose = _object->getWorldTransform();
    return {ToVec3(pose.getOrigin()), ToQuat(pose.getRotation())};
}

void PhysicsActor::PullPose() {
    // Static and kinematic actors follow the scene, so their objects are not written to.
    if (!IsDynamic())
        return;
    const btTransform& pose = _object->getWorldTransform();
    Transform& t = _body->GetTransform();
    t.SetPosition(ToVec3(pose.getOrigin()));
    t.SetRotation(ToQuat(pose.getRotation()));
    RestampFrame();
}

}  // namespace engine
