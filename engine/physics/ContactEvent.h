#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;

enum class ContactEventType : uint8_t { Begin, Stay, End, TriggerEnter, TriggerExit };

// One callback to go out for the pair (a, b), a having the lower registration id. The ids tell
// whether a collider is still the registration the event was made for.
struct ContactEvent {
    static constexpr size_t kMaxPoints = 4;

    // A point of the contact, seen from neither side.
    struct Point {
        Vec3 onA;
        Vec3 onB;
        Vec3 normalOnB;  // from b toward a
        float distance;  // negative while overlapping
    };

    ContactEventType type = ContactEventType::Begin;
    Handle<Collider> a;
    Handle<Collider> b;
    uint32_t idA = 0;
    uint32_t idB = 0;
    Handle<RigidBody> bodyA;
    Handle<RigidBody> bodyB;
    Vec3 velocityA{0.0f};
    Vec3 velocityB{0.0f};
    uint8_t pointCount = 0;
    std::array<Point, kMaxPoints> points{};
};

}  // namespace engine
