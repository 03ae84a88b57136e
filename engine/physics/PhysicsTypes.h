#pragma once

#include <cstdint>

#include "engine/core/SceneObject.h"

namespace engine {

// A set of layers (bit n = layer n of SceneObject::Layer()). Queries take one to choose what they hit.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask kNoLayers = 0u;

// The mask of one layer; layers outside 0..31 give the empty mask.
constexpr LayerMask LayerBit(int layer) {
    return (layer >= 0 && layer < kLayerCount) ? (LayerMask{1} << layer) : kNoLayers;
}

// Two colliders touch while their surfaces are at most this far apart (a little overlap is normal for
// bodies that rest on each other).
inline constexpr float kTouchDistance = 0.005f;

// How RigidBody::AddForce reads its vector.
enum class ForceMode {
    Force,           // newtons, spread over the next physics step: velocity changes by f·step/mass
    Acceleration,    // like Force but ignores the mass: velocity changes by a·step
    Impulse,         // newton-seconds, applied at once: velocity changes by j/mass
    VelocityChange,  // applied at once and ignores the mass: velocity changes by the vector
};

// Per-axis locks of a rigid body, on world axes. Several combine with |.
enum class RigidBodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidBodyConstraints operator~(RigidBodyConstraints a) {
    return static_cast<RigidBodyConstraints>(~static_cast<uint32_t>(a) &
                                             static_cast<uint32_t>(RigidBodyConstraints::FreezeAll));
}
constexpr bool HasAny(RigidBodyConstraints set, RigidBodyConstraints flags) {
    return (set & flags) != RigidBodyConstraints::None;
}

// Whether a query reports trigger colliders.
enum class TriggerQuery { Ignore, Collide };

}  // namespace engine
