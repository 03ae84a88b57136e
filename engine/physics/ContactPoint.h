#pragma once

#include "engine/core/Math.h"

namespace engine {

// One point of a contact, as seen by the collider that receives the callback.
struct ContactPoint {
    Vec3 point;        // world position on the surface of the other collider
    Vec3 normal;       // unit world normal pointing from the other collider toward the receiving one
    float separation;  // distance between the surfaces; negative while they overlap
};

}  // namespace engine
