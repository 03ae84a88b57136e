#pragma once

#include "engine/camera/CameraState.h"
#include "engine/core/Math.h"

namespace engine {

class World;

// What the main camera sees, as matrices, and where a world point lands on the screen. The camera
// looks along its forward axis (+z) with +y up and +x to the right of the picture (a left-handed
// view, as the content's cameras are authored: a camera at z = -11 looking at +z sees the level run
// from left to right).
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Vec3 position{0.0f};
    float nearPlane = 0.1f;
    float farPlane = 300.0f;

    static CameraView From(const CameraState& state, float aspect, float nearPlane = 0.1f,
                           float farPlane = 300.0f);
    // The state of the world's first live CameraDirector, or a camera at (0, 2, -10) looking at +z
    // when there is none.
    static CameraState MainCameraState(World& world);

    // Pixel position of a world point in a width × height picture, origin at the bottom left, and
    // whether it lies in front of the camera.
    Vec2 WorldToScreen(const Vec3& world, Vec2 size, bool* inFront = nullptr) const;
};

}  // namespace engine
