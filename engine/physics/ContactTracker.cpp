/*
 * Turns contact points into events by merging two lists sorted by pair key. Scan passes each
 * manifold point through Classify and collects touches with Record; Diff sorts them, walks them
 * beside the pairs active after the previous Diff, and makes this step's touches the next active
 * list. Forget takes pairs out of that list between steps, so a later Diff does not end them
 * twice. Touches hold plain pointers that Diff still follows, so colliders and actors have to stay
 * alive from a Scan to the Diff after it.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// The lower id fills the upper half, so sorting by key orders pairs by a's id and then b's: ids 2
// and 5 give 0x200000005.
uint64_t PairKey(uint32_t low, uint32_t high) {
    return (static_cast<uint64_t>(low) << 32) | high;
}

// Bullet's normal points from body 1 toward body 0. When a is body 1, the positions swap and the
// normal flips, so it still points from b toward a.
ContactEvent::Point ToPairPoint(const btManifoldPoint& p, bool aIsBody0) {
    const Vec3 onA = ToVec3(aIsBody0 ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
    const Vec3 onB = ToVec3(aIsBody0 ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
    const Vec3 normal = ToVec3(p.m_normalWorldOnB);
    return {onA, onB, aIsBody0 ? normal : -normal, p.getDistance()};
}

}  // namespace

void ContactTracker::Scan(btCollisionDispatcher& dispatcher) {
    // When a Scan follows another without a Diff between them, only the last one counts.
    _touches.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const PhysicsActor* actor0 = PhysicsActor::Of(manifold->getBody0());
        const PhysicsActor* actor1 = PhysicsActor::Of(manifold->getBody1());
        if (!actor0 || !actor1)
            continue;
        // Backwards: removing a point moves the last one into its slot.
        for (int i = manifold->getNumContacts() - 1; i >= 0; --i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            Collider* c0 = actor0->ColliderAt(point.m_index0);
            Collider* c1 = actor1->ColliderAt(point.m_index1);
            const Kind kind = Classify(*actor0, c0, *actor1, c1);
            if (kind != Kind::Solid)
                manifold->removeContactPoint(i);
            if (kind != Kind::None && point.getDistance() <= kTouchDistance)
                Record(*c0, *actor0, *c1, *actor1, point, kind == Kind::Trigger);
        }
    }
}

ContactTracker::Kind ContactTracker::Classify(const PhysicsActor& actor0, const Collider* c0,
                                              const PhysicsActor& actor1, const Collider* c1) const {
    // An actor enters the simulation with the combined layers of its colliders, so the single pair
    // is checked here: a body with parts on layers 1 and 2 may meet something that only layer 2
    // collides with.
    if (!c0 || !c1 || !_layers.Collides(c0->_layer, c1->_layer))
        return Kind::None;
    // One trigger side is enough, even when the other is solid. Two actors without a body give
    // None.
    if (c0->IsTrigger() || c1->IsTrigger())
        return (actor0.Body() || actor1.Body()) ? Kind::Trigger : Kind::None;
    // Kinematic against kinematic or static ends as None, and Scan then removes the point.
    return (actor0.IsDynamic() || actor1.IsDynamic()) ? Kind::Solid : Kind::None;
}

void ContactTracker::Record(Collider& c0, const PhysicsActor& actor0, Collider& c1,
                            const PhysicsActor& actor1, const btManifoldPoint& point, bool trigger) {
    // The order of the ids decides who is a, whichever body Bullet lists first, so a pair has the
    // same key in every step.
    const bool aIsBody0 = c0._physicsId < c1._physicsId;
    Collider& a = aIsBody0 ? c0 : c1;
    Collider& b = aIsBody0 ? c1 : c0;
    const uint64_t key = PairKey(a._physicsId, b._physicsId);
    // Only the last touch is compared. Points arriving as pairs P, Q, P make three touches, and
    // SortTouches joins the two of P later. The velocities are those at the first point of a
    // touch.
    if (_touches.empty() || _touches.back().key != key) {
        const PhysicsActor& actorA = aIsBody0 ? actor0 : actor1;
        const PhysicsActor& actorB = aIsBody0 ? actor1 : actor0;
        _touches.push_back({key,
                            &a,
                            &b,
                            &actorA,
                            &actorB,
                            trigger,
                            actorA.LinearVelocity(),
                            actorB.LinearVelocity(),
                            0,
                            {}});
    }
    Touch& touch = _touches.back();
    if (touch.pointCount < ContactEvent::kMaxPoints)
        touch.points[touch.pointCount++] = ToPairPoint(point, aIsBody0);
}

void ContactTracker::SortTouches() {
    // Stable, so that of several touches with one key the first recorded comes first; its
    // velocities and points are the ones the merge keeps.
    std::stable_sort(_touches.begin(), _touches.end(),
                     [](const Touch& x, const Touch& y) { return x.key < y.key; });
    // The same pair seen in two manifolds: one touch with the points of both.
    size_t out = 0;
    // Compacts in place: out never passes i, so no unread touch is overwritten. Keys 3, 3, 7
    // become 3, 7 with out at 2.
    for (size_t i = 0; i < _touches.size(); ++i) {
        if (out > 0 && _touches[out - 1].key == _touches[i].key) {
            Touch& merged = _touches[out - 1];
            // Three points joined by two more give four; the last is dropped.
            for (uint8_t p = 0; p < _touches[i].pointCount && merged.pointCount < ContactEvent::kMaxPoints;
                 ++p)
                merged.points[merged.pointCount++] = _touches[i].points[p];
            continue;
        }
        _touches[out++] = _touches[i];
    }
    _touches.resize(out);
}

// The result is also stored with the active pair, so that an end event, which has no touch to
// read, can still name the colliders, bodies and velocities last seen.
ContactEvent ContactTracker::Identity(const Touch& touch) {
    ContactEvent identity;
    identity.a = touch.a;
    identity.b = touch.b;
    identity.idA = touch.a->_physicsId;
    identity.idB = touch.b->_physicsId;
    identity.bodyA = touch.actorA->Body();
    identity.bodyB = touch.actorB->Body();
    identity.velocityA = touch.velocityA;
    identity.velocityB = touch.velocityB;
    return identity;
}

void ContactTracker::Emit(ContactEventType type, const ContactEvent& identity, const Touch* touch,
                          std::vector<ContactEvent>& events) {
    ContactEvent& event = events.emplace_back(identity);
    event.type = type;
    event.pointCount = 0;
    // Trigger events carry no points, even though Diff passes the touch for an enter.
    if (touch && (type == ContactEventType::Begin || type == ContactEventType::Stay)) {
        event.pointCount = touch->pointCount;
        event.points = touch->points;
    }
}

void ContactTracker::Diff(std::vector<ContactEvent>& events) {
    SortTouches();
    _nextActive.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < _touches.size() || j < _active.size()) {
        // The smaller key goes first. Touches 1, 4 against active pairs 4, 6: 1 is fresh, 4 is in
        // both lists, and 6 is gone because the touches have run out.
        const bool fresh = j == _active.size() || (i < _touches.size() && _touches[i].key < _active[j].key);
        const bool gone = !fresh && (i == _touches.size() || _active[j].key < _touches[i].key);
        if (gone) {
            const ActivePair& old = _active[j++];
            Emit(old.trigger ? ContactEventType::TriggerExit : ContactEventType::End, old.identity, nullptr,
                 events);
            // Not carried into _nextActive, so the end goes out once.
            continue;
        }
        const Touch& touch = _touches[i++];
        const ContactEvent identity = Identity(touch);
        if (fresh) {
            Emit(touch.trigger ? ContactEventType::TriggerEnter : ContactEventType::Begin, identity, &touch,
                 events);
        } else {
            const ActivePair& old = _active[j++];
            if (old.trigger == touch.trigger) {
                // A lasting trigger overlap sends nothing but stays active, so that its exit can
                // be told later.
                if (!touch.trigger)
                    Emit(ContactEventType::Stay, identity, &touch, events);
            } else {
                // The pair changed between solid and trigger while touching: the old kind ends
                // before the new one begins, both in the same step.
                Emit(old.trigger ? ContactEventType::TriggerExit : ContactEventType::End, old.identity,
                     nullptr, events);
                Emit(touch.trigger ? ContactEventType::TriggerEnter : ContactEventType::Begin, identity,
                     &touch, events);
            }
        }
        _nextActive.push_back({touch.key, identity, touch.trigger});
    }
    // Swapping keeps the storage of both vectors for the next step.
    _active.swap(_nextActive);
    _touches.clear();
}

void ContactTracker::Forget(const Collider& collider, std::vector<ContactEvent>& ended) {
    const uint32_t id = collider._physicsId;
    // The predicate also emits: it runs once for each active pair, so each removed pair gives one
    // end event.
    std::erase_if(_active, [&](const ActivePair& pair) {
        if (pair.identity.idA != id && pair.identity.idB != id)
            return false;
        Emit(pair.trigger ? ContactEventType::TriggerExit : ContactEventType::End, pair.identity, nullptr,
             ended);
        return true;
    });
}

}  // namespace engine
