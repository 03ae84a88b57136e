/*
 * Projects known world points to pixels to pin down the camera's axes, field of view and depth
 * range, then checks which camera counts as the main one. The camera looks along its own +z with
 * +x to the right and +y up, and screen y grows upwards from the bottom edge. ViewFrom builds the
 * view for the projection tests, while the last test takes its state from a world with a director.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/CameraDirector.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/render/CameraView.h"

namespace render_test {
namespace {

using engine::CameraState;
using engine::CameraView;
using engine::Vec2;
using engine::Vec3;

// An upright picture with an aspect of 720 / 1280 = 0.5625, so mixing up width and height would
// show.
const Vec2 kScreen(720, 1280);

CameraView ViewFrom(Vec3 position, Vec3 euler = Vec3(0.0f), float fov = 60.0f) {
    CameraState state;
    state.position = position;
    state.rotation = engine::EulerToQuat(euler);
    state.fieldOfView = fov;
    return CameraView::From(state, kScreen.x / kScreen.y);
}

TEST(CameraViewTest, CameraLookingAlongZSeesPlusXToTheRightAndPlusYUp) {
    const CameraView view = ViewFrom(Vec3(0, 0, -10));
    struct Case {
        Vec3 world;
        int right;  // sign of the pixel offset from the centre in x
        int up;     // in y
    } cases[] = {
        {{0, 0, 0}, 0, 0}, {{1, 0, 0}, 1, 0}, {{-1, 0, 0}, -1, 0}, {{0, 1, 0}, 0, 1}, {{0, -1, 5}, 0, -1},
    };
    for (const Case& c : cases) {
        bool inFront = false;
        // Measured from the centre at (360, 640), so the sign alone tells the side.
        const Vec2 offset = view.WorldToScreen(c.world, kScreen, &inFront) - kScreen * 0.5f;
        EXPECT_TRUE(inFront);
        // Offsets under a thousandth of a pixel count as zero, or rounding would give a centred
        // point a side.
        auto sign = [](float v) { return std::abs(v) < 1e-3f ? 0 : (v > 0 ? 1 : -1); };
        EXPECT_EQ(sign(offset.x), c.right) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_EQ(sign(offset.y), c.up) << c.world.x << "," << c.world.y << "," << c.world.z;
    }
    // Starts as true so that the call has to write false: the point lies 10 units behind the
    // camera.
    bool inFront = true;
    view.WorldToScreen(Vec3(0, 0, -20), kScreen, &inFront);
    EXPECT_FALSE(inFront);
}

TEST(CameraViewTest, VerticalFieldOfViewSpansThePictureHeightAndDepthUsesTheGlClipRange) {
    const CameraView view = ViewFrom(Vec3(0, 0, -10), Vec3(0.0f), 60.0f);
    // Half of the 60 degrees at a distance of 10 gives 10 * tan(30°), about 5.77, the height of
    // the picture's top edge there.
    const float top = 10.0f * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(view.WorldToScreen(Vec3(0, top, 0), kScreen).y, kScreen.y, 1e-2f);
    EXPECT_NEAR(view.WorldToScreen(Vec3(0, -top, 0), kScreen).y, 0.0f, 1e-2f);
    // The width follows from the aspect: 5.77 * 0.5625 is about 3.25, which must land on the right
    // edge at x = 720.
    const float halfWidth = top * kScreen.x / kScreen.y;
    EXPECT_NEAR(view.WorldToScreen(Vec3(halfWidth, 0, 0), kScreen).x, kScreen.x, 1e-2f);

    auto ndcDepth = [&](float z) {
        // Dividing by w gives normalised depth, which must run from -1 at the near plane to 1 at
        // the far plane.
        const engine::Vec4 clip = view.projection * view.view * engine::Vec4(0, 0, z, 1);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(ndcDepth(-10.0f + view.nearPlane), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcDepth(-10.0f + view.farPlane), 1.0f, 1e-4f);
}

TEST(CameraViewTest, TurnedCameraCentresWhatItsForwardAxisPointsAt) {
    const CameraView view = ViewFrom(Vec3(0, 0, 0), Vec3(0, 90, 0));  // forward is now +x
    bool inFront = false;
    const Vec2 centre = view.WorldToScreen(Vec3(5, 0, 0), kScreen, &inFront);
    EXPECT_TRUE(inFront);
    EXPECT_NEAR(centre.x, kScreen.x / 2, 1e-2f);
    EXPECT_NEAR(centre.y, kScreen.y / 2, 1e-2f);
    // +x to the right of the picture stays the camera's own right: -z in the world.
    EXPECT_GT(view.WorldToScreen(Vec3(5, 0, -1), kScreen).x, kScreen.x / 2);
}

TEST(CameraViewTest, MainCameraStateIsTheLiveDirectorsOutputOrAFallback) {
    engine::World world;
    // The world is still empty here, so this is the fallback pose.
    const CameraState fallback = CameraView::MainCameraState(world);
    EXPECT_EQ(fallback.position, Vec3(0, 2, -10));
    EXPECT_EQ(fallback.rotation, engine::kIdentityRotation);

    engine::SceneObject& camera = world.CreateObject("Cam");
    camera.GetTransform().SetPosition(Vec3(1, 3, -11));
    camera.AddComponent<engine::VirtualCamera>();
    engine::SceneObject& main = world.CreateObject("Main Camera");
    auto& director = main.AddComponent<engine::CameraDirector>();
    // The director needs a step before its output follows the virtual camera placed above.
    world.Step(1.0 / 60.0);
    EXPECT_EQ(CameraView::MainCameraState(world).position, Vec3(1, 3, -11));

    // A disabled director stops counting at once, without another step, and the fallback comes
    // back.
    director.SetEnabled(false);
    EXPECT_EQ(CameraView::MainCameraState(world).position, Vec3(0, 2, -10));
}

}  // namespace
}  // namespace render_test
