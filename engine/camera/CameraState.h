#pragma once

#include "engine/core/Math.h"

namespace engine {

// What a camera shows: where it is, which way it looks (its Forward, +z, with Up, +y, upward) and
// how wide its vertical field of view is, in degrees.
struct CameraState {
    Vec3 position{0.0f};
    Quat rotation = kIdentityRotation;
    float fieldOfView = 60.0f;

    // The state a share `weight` (0 gives from, 1 gives to) of the way from one state to another:
    // positions and fields of view along a straight line, rotations along the shorter arc.
    static CameraState Interpolate(const CameraState& from, const CameraState& to, float weight);
};

}  // namespace engine
