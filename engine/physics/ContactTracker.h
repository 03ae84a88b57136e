#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/ContactEvent.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionDispatcher;
class btManifoldPoint;

namespace engine {

class Collider;
class LayerMatrix;
class PhysicsActor;

// Turns the simulation's contact manifolds into begin/stay/end and enter/exit events per pair of
// colliders. Scan runs inside each simulation step, right after collision detection; Diff after the
// step compares what Scan saw with the step before.
class ContactTracker {
  public:
    explicit ContactTracker(const LayerMatrix& layers) : _layers(layers) {}

    // Records the pairs touching (kTouchDistance) in this step; the simulation also keeps points a
    // little beyond touch, and adds some before it, which do not count. Removes from the manifolds
    // every point that must not push the bodies apart: trigger overlaps, layer pairs the matrix keeps
    // apart, and pairs with no dynamic body.
    void Scan(btCollisionDispatcher& dispatcher);
    // Appends this step's events, in pair order.
    void Diff(std::vector<ContactEvent>& events);
    // Drops every pair of a collider that leaves the world and appends their end events.
    void Forget(const Collider& collider, std::vector<ContactEvent>& ended);

  private:
    enum class Kind { None, Solid, Trigger };
    struct Touch {
        uint64_t key;
        Collider* a;
        Collider* b;
        const PhysicsActor* actorA;
        const PhysicsActor* actorB;
        bool trigger;
        Vec3 velocityA;
        Vec3 velocityB;
        uint8_t pointCount;
        std::array<ContactEvent::Point, ContactEvent::kMaxPoints> points;
    };
    struct ActivePair {
        uint64_t key;
        ContactEvent identity;  // colliders, ids, bodies; type and points unused
        bool trigger;
    };

    Kind Classify(const PhysicsActor& actor0, const Collider* c0, const PhysicsActor& actor1,
                  const Collider* c1) const;
    void Record(Collider& c0, const PhysicsActor& actor0, Collider& c1, const PhysicsActor& actor1,
                const btManifoldPoint& point, bool trigger);
    void SortTouches();
    static ContactEvent Identity(const Touch& touch);
    static void Emit(ContactEventType type, const ContactEvent& identity, const Touch* touch,
                     std::vector<ContactEvent>& events);

    const LayerMatrix& _layers;
    std::vector<Touch> _touches;
    std::vector<ActivePair> _active;
    std::vector<ActivePair> _nextActive;
};

}  // namespace engine
