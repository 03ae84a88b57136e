/*
 * Blends two camera states into a new one, clamping the weight first, so that 1.2 gives the same
 * state as 1 instead of overshooting.
 */
#include "engine/camera/CameraState.h"

#include <algorithm>

namespace engine {

CameraState CameraState::Interpolate(const CameraState& from, const CameraState& to, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    CameraState state;
    state.position = glm::mix(from.position, to.position, w);
    state.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, w));
    state.fieldOfView = glm::mix(from.fieldOfView, to.fieldOfView, w);
    return state;
}

}  // namespace engine
