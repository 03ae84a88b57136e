#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// Euler angles are in degrees and apply about z first, then x, then y (world axes), i.e.
// q = Ry * Rx * Rz. Reading them back gives each angle in [0, 360).
Quat EulerToQuat(const Vec3& degrees);
Vec3 QuatToEuler(const Quat& rotation);

// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);

inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
