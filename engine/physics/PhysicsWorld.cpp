/*
 * Drives a Bullet simulation from the engine's components: it decides which body each collider
 * belongs to, carries changes over to the actors, advances the step and hands contacts back as
 * callbacks. Registration calls mostly set flags, and SyncTransforms settles them in a fixed
 * order: noted moves, bindings, actor rebuilds, then the watch list. Step runs that sync,
 * simulates, pulls the poses back and only then delivers events, so callbacks meet finished state
 * and may remove colliders or bodies. Queries settle pending structural changes first, but leave
 * plain transform writes alone when nothing structural is waiting.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ClosestRayQuery.h"
#include "engine/physics/ClosestSweepQuery.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Simulation.h"

namespace engine {
namespace {

// Far enough for any level, near enough for single-precision sweeps.
constexpr float kLongestQuery = 1.0e5f;

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

using BodiesByObject = std::unordered_map<const SceneObject*, RigidBody*>;

// The live registered bodies by object (of two on one object, the first among its components).
BodiesByObject LiveBodies(const std::vector<std::unique_ptr<PhysicsActor>>& actors) {
    // Actors come in creation order, which need not be component order. When a second live body
    // turns up on an object, the component list is walked and whichever of the two comes first
    // there keeps the entry, so the choice doesn't depend on which body was registered earlier.
    BodiesByObject bodies;
    for (const auto& actor : actors) {
        RigidBody* body = actor->Body();
        // Static actors have no body, and a body that isn't live is passed over, so its colliders
        // bind to a live body further up or become static.
        if (!body || !body->IsLive())
            continue;
        auto [it, added] = bodies.emplace(&body->Owner(), body);
        if (added)
            continue;
        for (const auto& component : body->Owner().Components()) {
            if (component.get() == it->second)
                break;
            if (component.get() == body) {
                it->second = body;
                break;
            }
        }
    }
    return bodies;
}

RigidBody* NearestBody(const Collider& collider, const BodiesByObject& bodies) {
    // The search starts at the collider's own object, so a body there wins over one on a parent.
    // No body up to the root gives null, which Rebind takes as a static collider.
    for (const SceneObject* o = &collider.Owner(); o; o = o->Parent())
        if (auto it = bodies.find(o); it != bodies.end())
            return it->second;
    return nullptr;
}

// A direction and length a query can use, or false with a warning.
bool CheckQuery(const char* query, const Vec3& origin, const Vec3& direction, float& maxDistance) {
    // A finite but huge direction can overflow to an infinite length; it is refused too, because
    // it couldn't be normalized.
    const float length = glm::length(direction);
    const char* problem = nullptr;
    if (!Finite(origin))
        problem = "origin is not finite";
    else if (!std::isfinite(length) || length <= 0.0f)
        problem = "direction is zero or not finite";
    else if (std::isnan(maxDistance) || maxDistance < 0.0f)
        problem = "maximum distance is negative or not a number";
    if (problem) {
        Log::Warning(std::string(query) + ": " + problem + "; nothing is reported");
        return false;
    }
    // The caller's distance is changed in place, so the end point and the hit distance are worked
    // out from the same clamped length. Infinity passes the checks above and becomes
    // kLongestQuery. A distance of exactly 0 returns false without a warning.
    maxDistance = std::min(maxDistance, kLongestQuery);
    return maxDistance > 0.0f;
}

}  // namespace

// Members are built in the header's order, so _contacts exists before the simulation whose
// callback uses it, and is destroyed after it.
PhysicsWorld::PhysicsWorld(World& world)
    : _world(world),
      _contacts(std::make_unique<ContactTracker>(_layers)),
      _simulation(std::make_unique<Simulation>([this](btCollisionDispatcher& d) { _contacts->Scan(d); })),
      _drawn(world.Service<DrawnPoses>()) {
    _stepLength = static_cast<float>(world.GetTime().FixedDeltaTime());
    _hook = world.AddHook(FrameStage::PhysicsStep, [this] { Step(); });
}

// The hook goes first so that no step can reach a world being torn down. The actors are destroyed
// while the simulation still exists, and colliders that live on lose their pointer to this world.
PhysicsWorld::~PhysicsWorld() {
    _world.RemoveHook(_hook);
    _actors.clear();
    for (Collider* c : _colliders) {
        c->_physics = nullptr;
        c->_physicsId = 0;
    }
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    if (!Finite(gravity)) {
        Log::Warning("PhysicsWorld: gravity is not finite; the previous value stays");
        return;
    }
    _gravity = gravity;
    // A dirty actor is skipped because its Rebuild is still to come and sets the body up anyway;
    // static actors have no body properties.
    for (auto& actor : _actors)
        if (actor->Body() && !actor->IsDirty())
            actor->ApplyBodyProperties();
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!_layers.Set(a, b, collide)) {
        Log::Warning("PhysicsWorld: layer collision " + std::to_string(a) + "/" + std::to_string(b) +
                     " names a layer outside 0..31; nothing changed");
        return;
    }
    // Every actor is marked, static ones included, because the filters of either side of a pair
    // may depend on the changed layers.
    for (auto& actor : _actors)
        actor->MarkDirty();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider& collider) {
    collider._physics = this;
    // Ids start at 1 and 0 means unregistered. A collider that leaves and returns gets a new id,
    // which lets StillRegistered tell its old events from its present registration. It has no
    // actor until the next Rebind.
    collider._physicsId = _nextColliderId++;
    _colliders.push_back(&collider);
    _bindingsDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    // Ends go out while the collider is still whole; its pairs are already forgotten, so nothing
    // a callback does can end them twice.
    std::vector<ContactEvent> ended;
    _contacts->Forget(collider, ended);
    for (const ContactEvent& event : ended)
        Deliver(event);
    // Unregistering comes after delivery because StillRegistered compares the id: with _physicsId
    // already 0, the end events would be dropped. Bindings aren't marked dirty, since no other
    // collider's body depends on this one.
    Detach(collider);
    std::erase(_colliders, &collider);
    collider._physics = nullptr;
    collider._physicsId = 0;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    // A collider without an actor needs nothing here; Rebind gives it one.
    if (collider._actor)
        collider._actor->MarkDirty();
}

void PhysicsWorld::AddBody(RigidBody& body) {
    body._physics = this;
    auto actor = std::make_unique<PhysicsActor>(*this, body);
    body._actor = actor.get();
    _actors.push_back(std::move(actor));
    // The new body may be nearer to some colliders than the one they are bound to, so all bindings
    // are looked at again.
    _bindingsDirty = true;
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    _drawn.Forget(body.Owner());
    if (body._actor)
        RemoveActor(*body._actor);
    body._physics = nullptr;
    // Colliders the body carried must find the next body up the hierarchy or become static.
    _bindingsDirty = true;
}

void PhysicsWorld::RemoveActor(PhysicsActor& actor) {
    // _bodyActors holds plain pointers into _actors, so the entry goes before its actor is
    // destroyed. The reference passed in is dangling once the next line has run.
    std::erase(_bodyActors, &actor);
    std::erase_if(_actors, [&](const std::unique_ptr<PhysicsActor>& a) { return a.get() == &actor; });
}

void PhysicsWorld::Detach(Collider& collider) {
    PhysicsActor* actor = collider._actor;
    if (!actor)
        return;
    // A body's actor outlives the loss of a collider. A static actor exists for its single
    // collider, so it is destroyed with it.
    if (actor->Body())
        actor->Detach(collider);
    else
        RemoveActor(*actor);
}

// ---------------------------------------------------------------- keeping the simulation in step

void PhysicsWorld::SyncTransforms() {
    // The order matters: the check can find re-parenting that calls for a Rebind, Rebind changes
    // which actors exist and what they carry, and the watch list is made last, from the settled
    // actors.
    CheckForChanges();
    if (_bindingsDirty)
        Rebind();
    if (_actorsDirty)
        RebuildDirtyActors();
    if (_watch.IsStale())
        RebuildWatch();
}

void PhysicsWorld::ApplyStructuralChanges() {
    // The watch list is only remade with every pending transform applied.
    if (_bindingsDirty || _actorsDirty || _watch.IsStale())
        SyncTransforms();
}

void PhysicsWorld::CheckForChanges() {
    // Only the chains of transforms moved since the last look can differ from their stamps. They
    // are compared in the watch list's order, so that poses reach the simulation in the same order
    // however the writes came.
    _world.TakeMovedTransforms(_moved);
    if (_moved.empty())
        return;
    _movedEntries.clear();
    for (const Transform* t : _moved)
        _watch.AppendEntriesOf(*t, _movedEntries);
    // One moved transform can bring in several entries, and several transforms the same entry.
    // Sorting and dropping repeats turns 7, 2, 7 into 2, 7, so each entry is compared once.
    std::sort(_movedEntries.begin(), _movedEntries.end());
    _movedEntries.erase(std::unique(_movedEntries.begin(), _movedEntries.end()), _movedEntries.end());
    for (const uint32_t index : _movedEntries) {
        const TransformWatch::Entry& entry = _watch.Entries()[index];
        if (!entry.actor)
            continue;
        const TransformWatch::Change change = _watch.Compare(entry);
        const bool relayered = entry.collider && entry.object->Layer() != entry.layer;
        if ((change != TransformWatch::Change::None || relayered) && !entry.actor->IsDirty())
            Note(*entry.actor, entry, change, relayered);
    }
    // Notes are applied after the whole scan, so an actor with several changed entries is updated
    // once with all of them combined.
    for (PhysicsActor* actor : _touched)
        actor->ApplyNotes();
    _touched.clear();
}

void PhysicsWorld::Note(PhysicsActor& actor, const TransformWatch::Entry& entry,
                        TransformWatch::Change change, bool relayered) {
    using Change = TransformWatch::Change;
    // A new parent can mean a different nearest body, which only Rebind can settle.
    if (change == Change::Reparented)
        _bindingsDirty = true;
    // A body's compound is made from its colliders' places: any change of theirs remakes it.
    if (change >= Change::Rescaled || (entry.collider && actor.Body() && change != Change::None)) {
        // A rebuild covers moves and layers as well, so nothing more is noted. The test above
        // relies on the order of the values in TransformWatch::Change. Moving a body's own object,
        // or a static collider's, doesn't come here and is only noted.
        actor.MarkDirty();
        return;
    }
    // HasNotes must be asked before Note sets the flags; that keeps each actor in _touched once.
    if (!actor.HasNotes())
        _touched.push_back(&actor);
    actor.Note(change == Change::Moved, relayered);
}

void PhysicsWorld::RebuildWatch() {
    _watch.Rebuild(_actors);
    // The list follows the order of _actors and is remade only here, so a newly added body is
    // pulled and shown once the watch list has been rebuilt.
    _bodyActors.clear();
    for (auto& actor : _actors)
        if (actor->Body())
            _bodyActors.push_back(actor.get());
}

void PhysicsWorld::Rebind() {
    _bindingsDirty = false;
    const BodiesByObject bodies = LiveBodies(_actors);
    for (Collider* c : _colliders) {
        RigidBody* body = NearestBody(*c, bodies);
        PhysicsActor* target = body ? body->_actor : nullptr;
        PhysicsActor* current = c->_actor;
        // With a body, the binding stands if it is already that body's actor; without one, it
        // stands if the collider already has a static actor. Leaving these alone avoids needless
        // rebuilds. For example, a collider moved from under body A to under body B is detached
        // from A's actor and attached to B's.
        if (target ? current == target : (current && !current->Body()))
            continue;
        Detach(*c);
        if (target) {
            target->Attach(*c);
        } else {
            // Growing _actors here is harmless to the pointers held elsewhere, since each actor is
            // allocated on its own, and the loop runs over _colliders.
            _actors.push_back(std::make_unique<PhysicsActor>(*this, *c));
        }
    }
}

void PhysicsWorld::RebuildDirtyActors() {
    _actorsDirty = false;
    for (auto& actor : _actors)
        if (actor->IsDirty())
            actor->Rebuild();
}

void PhysicsWorld::UpdateStepLength() {
    const float length = static_cast<float>(_world.GetTime().FixedDeltaTime());
    // Exact comparison works because both values come from the same cast of the clock's step.
    if (length == _stepLength)
        return;
    _stepLength = length;
    for (auto& actor : _actors)
        if (actor->Body() && !actor->IsDirty())
            actor->ApplyBodyProperties();
}

void PhysicsWorld::PullDynamicPoses() {
    for (PhysicsActor* actor : _bodyActors)
        actor->PullPose();
}

void PhysicsWorld::KeepPosesBeforeStep() {
    _posesBefore.clear();
    // Poses of kinematic bodies are kept too, although ShowStep skips them, so that index i means
    // the same body in both lists.
    for (const PhysicsActor* actor : _bodyActors)
        _posesBefore.push_back(actor->SimulatedPose());
}

void PhysicsWorld::ShowStep() {
    _drawn.BeginStep();
    for (size_t i = 0; i < _bodyActors.size(); ++i)
        if (const PhysicsActor& actor = *_bodyActors[i]; actor.IsDynamic())
            _drawn.Record(actor.Body()->Owner(), _posesBefore[i], actor.SimulatedPose());
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Step() {
    // The length is settled first so that rebuilds during the sync and the simulation itself use
    // the same step.
    UpdateStepLength();
    SyncTransforms();
    const bool shown = _drawn.Enabled();
    if (shown)
        KeepPosesBeforeStep();
    _simulation->Step(_stepLength);
    ++_stepCount;
    PullDynamicPoses();
    if (shown)
        ShowStep();
    // The poses just pulled are written and stamped: they are no change to look for next time.
    _world.TakeMovedTransforms(_moved);
    // Callbacks run last. The moved list was emptied just before, so transforms they write are
    // reported afresh and reach the simulation with the next sync instead of being discarded with
    // the pulled poses.
    _events.clear();
    _contacts->Diff(_events);
    for (size_t i = 0; i < _events.size(); ++i)
        Deliver(_events[i]);
}

// ---------------------------------------------------------------- callbacks

Collider* PhysicsWorld::StillRegistered(const Handle<Collider>& handle, uint32_t id) {
    Collider* c = handle.Get();
    // The handle covers a destroyed collider, the id one that was unregistered. An event recorded
    // for id 5 is dropped if the collider has since come back as id 9.
    return (c && c->_physicsId == id) ? c : nullptr;
}

namespace {

// The live receivers on a collider's object and on the object of the body that carries it.
struct Receivers {
    std::vector<std::pair<Handle<Component>, ContactReceiver*>> list;

    // Whether a component is a receiver is a fact of its type, kept in `types` once asked: the
    // components that are none (most of them) then cost a lookup instead of a failed cast.
    void Gather(const SceneObject& object, std::unordered_map<const std::type_info*, bool>& types) {
        // Receivers are collected before any of them is called, so a callback that adds or removes
        // components doesn't disturb this loop.
        for (const auto& owned : object.Components()) {
            Component& component = *owned;
            auto [known, added] = types.try_emplace(&typeid(component), false);
            if (added)
                known->second = dynamic_cast<ContactReceiver*>(&component) != nullptr;
            if (known->second && component.IsLive())
                list.emplace_back(component, dynamic_cast<ContactReceiver*>(&component));
        }
    }
    template <class Fn>
    void Each(Fn&& fn) const {
        // Liveness is checked again for each call, because an earlier receiver may have destroyed
        // or disabled a later one.
        for (const auto& [handle, receiver] : list)
            if (handle && handle->IsLive())
                fn(*receiver);
    }
};

}  // namespace

void PhysicsWorld::Deliver(const ContactEvent& event) {
    // Side A hears first. Side B's call looks both colliders up again, so it is silent if A's
    // callbacks removed either.
    DeliverToSide(event, true);
    DeliverToSide(event, false);
}

void PhysicsWorld::DeliverToSide(const ContactEvent& event, bool sideA) {
    Collider* self = StillRegistered(sideA ? event.a : event.b, sideA ? event.idA : event.idB);
    Collider* other = StillRegistered(sideA ? event.b : event.a, sideA ? event.idB : event.idA);
    if (!self || !other)
        return;  // one of them left during an earlier callback; its end went out then
    RigidBody* selfBody = (sideA ? event.bodyA : event.bodyB).Get();
    const Handle<RigidBody>& otherBodyHandle = sideA ? event.bodyB : event.bodyA;
    RigidBody* otherBody = otherBodyHandle.Get();
    Receivers receivers;
    receivers.Gather(self->Owner(), _receiverTypes);
    // A body on the collider's own object was covered by the first Gather; a second would call its
    // receivers twice.
    if (selfBody && &selfBody->Owner() != &self->Owner())
        receivers.Gather(selfBody->Owner(), _receiverTypes);
    if (receivers.list.empty())
        return;

    // This is the velocity of self as seen from other. If A falls at (0, -3, 0) onto a resting B,
    // A is told (0, -3, 0) and B is told (0, 3, 0).
    const Vec3 relative = sideA ? event.velocityA - event.velocityB : event.velocityB - event.velocityA;
    Contact contact(*self, *other, otherBody, relative);
    for (uint8_t i = 0; i < event.pointCount; ++i) {
        const ContactEvent::Point& p = event.points[i];
        // Each side gets the point on the other's surface and a normal facing itself. For a box A
        // on a floor B with normalOnB (0, 1, 0), the box receives (0, 1, 0) and the floor (0, -1,
        // 0).
        contact.AddPoint(sideA ? ContactPoint{p.onB, p.normalOnB, p.distance}
                               : ContactPoint{p.onA, -p.normalOnB, p.distance});
    }
    // A callback may destroy either side at once; the next receiver then hears nothing more.
    auto stillWhole = [&] {
        // The contact carries otherBody as a plain pointer, so a body that was there at the start
        // must still exist. If there was none, only the two colliders count.
        return StillRegistered(sideA ? event.a : event.b, sideA ? event.idA : event.idB) &&
               StillRegistered(sideA ? event.b : event.a, sideA ? event.idB : event.idA) &&
               (!otherBody || otherBodyHandle);
    };
    receivers.Each([&](ContactReceiver& r) {
        if (!stillWhole())
            return;
        switch (event.type) {
            case ContactEventType::Begin:
                r.OnContactBegin(contact);
                break;
            case ContactEventType::Stay:
                r.OnContactStay(contact);
                break;
            case ContactEventType::End:
                r.OnContactEnd(contact);
                break;
            case ContactEventType::TriggerEnter:
                r.OnTriggerEnter(*other);
                break;
            case ContactEventType::TriggerExit:
                r.OnTriggerExit(*other);
                break;
        }
    });
}

// ---------------------------------------------------------------- queries

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask layers, TriggerQuery triggers) {
    if (!CheckQuery("Raycast", origin, direction, maxDistance))
        return std::nullopt;
    // Colliders added, removed or reshaped since the last step are brought in before the ray is
    // cast; refused queries return before paying for this.
    ApplyStructuralChanges();
    const Vec3 end = origin + glm::normalize(direction) * maxDistance;
    ClosestRayQuery query({layers, triggers});
    _simulation->Dynamics().rayTest(ToBullet(origin), ToBullet(end), query);
    if (!query.collider)
        return std::nullopt;
    RaycastHit hit;
    hit.collider = query.collider;
    hit.body = query.collider->_actor ? query.collider->_actor->Body() : nullptr;
    // The fraction is a share of the clamped length: 0.25 of a 40 unit ray is a distance of 10.
    hit.distance = query.m_closestHitFraction * maxDistance;
    hit.point = origin + glm::normalize(direction) * hit.distance;
    hit.normal = glm::normalize(ToVec3(query.normal));
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, LayerMask layers,
                                                   TriggerQuery triggers) {
    // The finiteness test also catches NaN, which the comparison with zero would let through.
    if (!std::isfinite(radius) || radius <= 0.0f) {
        Log::Warning("SphereCast: radius " + std::to_string(radius) +
                     " is not positive; nothing is reported");
        return std::nullopt;
    }
    if (!CheckQuery("SphereCast", origin, direction, maxDistance))
        return std::nullopt;
    ApplyStructuralChanges();
    const Vec3 end = origin + glm::normalize(direction) * maxDistance;
    btSphereShape sphere(radius);
    ClosestSweepQuery query({layers, triggers});
    _simulation->Dynamics().convexSweepTest(&sphere, ToBullet(origin, kIdentityRotation),
                                            ToBullet(end, kIdentityRotation), query);
    if (!query.collider)
        return std::nullopt;
    RaycastHit hit;
    hit.collider = query.collider;
    hit.body = query.collider->_actor ? query.collider->_actor->Body() : nullptr;
    hit.distance = query.m_closestHitFraction * maxDistance;
    // The point comes from the query because distance measures the travel of the sphere's centre.
    // A sphere of radius 0.5 dropped from height 10 onto a floor at 0 travels about 9.5, while the
    // point lies near height 0.
    hit.point = ToVec3(query.point);
    hit.normal = glm::normalize(ToVec3(query.normal));
    return hit;
}

}  // namespace engine
