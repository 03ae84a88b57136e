#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;

// The first thing a ray or sphere cast reached. Valid until objects are next destroyed.
struct RaycastHit {
    Collider* collider = nullptr;  // the collider hit
    RigidBody* body = nullptr;     // the body that carries it, or none for a static collider
    Vec3 point{0.0f};              // world position of the hit on the collider's surface
    Vec3 normal{0.0f};             // unit surface normal at the hit, facing the cast
    float distance = 0.0f;         // how far the ray, or the sphere's centre, travelled
};

}  // namespace engine
