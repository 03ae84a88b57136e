/*
 * Builds a left-handed view and projection from a camera state, clamping planes, field of view and
 * aspect to usable values, and projects world points to pixels.
 */
#include "engine/render/CameraView.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/CameraDirector.h"
#include "engine/core/World.h"

namespace engine {

CameraView CameraView::From(const CameraState& state, float aspect, float nearPlane, float farPlane) {
    CameraView view;
    view.position = state.position;
    view.nearPlane = std::max(nearPlane, 1e-4f);
    // Keeps the depth range from being empty: near 0.1 with far 0 gives far 0.2.
    view.farPlane = std::max(farPlane, view.nearPlane * 2.0f);
    // The rows are the camera's right, up and forward: camera space keeps the world's handedness,
    // looking along +z with +x to the right of the picture.
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(state.rotation));
    // The axes are orthonormal, so the transpose is the inverse rotation, world to camera.
    glm::mat4 rotation(glm::transpose(axes));
    view.view = rotation * glm::translate(glm::mat4(1.0f), -state.position);
    const float fov = std::clamp(state.fieldOfView, 1.0f, 179.0f);
    view.projection = glm::perspectiveLH_NO(glm::radians(fov), aspect > 0.0f ? aspect : 1.0f, view.nearPlane,
                                            view.farPlane);
    return view;
}

CameraState CameraView::MainCameraState(World& world) {
    for (CameraDirector* director : world.FindComponents<CameraDirector>())
        if (director->IsLive())
            return director->Output();
    CameraState fallback;
    fallback.position = Vec3(0.0f, 2.0f, -10.0f);
    return fallback;
}

Vec2 CameraView::WorldToScreen(const Vec3& world, Vec2 size, bool* inFront) const {
    const Vec4 clip = projection * view * Vec4(world, 1.0f);
    if (inFront)
        *inFront = clip.w > 0.0f;
    // clip.w is the distance along the forward axis; near zero it is replaced to avoid dividing by
    // zero. A point behind the camera still gets a position, mirrored, so inFront has to be
    // consulted.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vec2 ndc(clip.x / w, clip.y / w);
    return (ndc * 0.5f + 0.5f) * size;
}

}  // namespace engine
