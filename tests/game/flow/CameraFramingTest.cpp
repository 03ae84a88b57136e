#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/CameraDirector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/CameraView.h"
#include "game/controller/MapController.h"
#include "game/objects/InteractableObject.h"
#include "game/ui/WinUI.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Upright::GameState;
using Upright::Testing::ScreenFixture;

// The portrait window the game is laid out for.
const Vec2 kScreen(720.0f, 1280.0f);
constexpr float kBlockHalfWidth = 0.6f;
constexpr float kBlockHalfHeight = 0.5f;
constexpr float kBottleHalfHeight = 0.5f;

struct Framed : ScreenFixture {
    explicit Framed(int level) : ScreenFixture(level) {}

    engine::CameraView View() {
        return engine::CameraView::From(engine::CameraView::MainCameraState(harness.GetWorld()),
                                        kScreen.x / kScreen.y);
    }
    // Height on the screen of a world point, 0 at the bottom and 1 at the top.
    float ScreenHeight(const Vec3& world) { return View().WorldToScreen(world, kScreen).y / kScreen.y; }
    // Where the right edge of the picture meets the level's plane at height y.
    float RightEdgeX(float y) {
        const engine::CameraView view = View();
        const float a = view.WorldToScreen(Vec3(0, y, 0), kScreen).x;
        const float b = view.WorldToScreen(Vec3(1, y, 0), kScreen).x;
        return (kScreen.x - a) / (b - a);
    }
    float LeftEdgeX(float y) {
        const engine::CameraView view = View();
        const float a = view.WorldToScreen(Vec3(0, y, 0), kScreen).x;
        const float b = view.WorldToScreen(Vec3(1, y, 0), kScreen).x;
        return -a / (b - a);
    }
    engine::RigidBody* Body() { return bottle->Owner().GetComponentInChildren<engine::RigidBody>(true); }
    bool RunUntilStanding() {
        engine::RigidBody* rig = Body();
        harness.StepFrames(5);
        return rig && harness.RunUntil(
                          [&] {
                              return glm::length(rig->Velocity()) < 0.01f &&
                                     glm::length(rig->AngularVelocity()) < 0.01f;
                          },
                          600);
    }
    // The centres of the level's objects beyond x, nearest first.
    std::vector<Vec3> ObjectsAhead(float x) {
        std::vector<Vec3> ahead;
        for (const auto& object : session.Map()->ListInteractableObjects())
            if (object && object->MainObjCenterPoint()) {
                const Vec3 centre = object->MainObjCenterPoint()->GetTransform().Position();
                if (centre.x > x + 1.0f)
                    ahead.push_back(centre);
            }
        std::sort(ahead.begin(), ahead.end(), [](const Vec3& a, const Vec3& b) { return a.x < b.x; });
        return ahead;
    }
};

struct StartFrame {
    int level;
    int objectsInView;  // of the next ones, whole
};

class Framing : public ::testing::TestWithParam<StartFrame> {};

// At the start screen, with the bottle standing on the first block: the band in which play happens
// (from the block's underside to the top of the bottle at the height of a jump) takes a third of the
// screen or more, and the next objects stand whole in the picture.
TEST_P(Framing, TheStartFramesTheBandOfPlayAndTheObjectsAhead) {
    const StartFrame c = GetParam();
    Framed f(c.level);
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    ASSERT_TRUE(f.RunUntilStanding());
    const Vec3 at = f.Body()->Position();
    const float blockTop = at.y - kBottleHalfHeight;
    const float bandBottom = f.ScreenHeight(Vec3(at.x, blockTop - 2.0f * kBlockHalfHeight, 0));
    const float bandTop = f.ScreenHeight(Vec3(at.x, at.y + 3.3f + kBottleHalfHeight, 0));
    EXPECT_GE(bandTop - bandBottom, 1.0f / 3.0f) << "level " << c.level;
    EXPECT_LE(bandTop, 1.0f) << "the top of a jump is in the picture";
    EXPECT_GE(bandBottom, 0.0f);
    EXPECT_LE(f.LeftEdgeX(blockTop), at.x - kBlockHalfWidth) << "the bottle's own block is whole";
    int inView = 0;
    for (const Vec3& object : f.ObjectsAhead(at.x))
        if (object.x + kBlockHalfWidth <= f.RightEdgeX(object.y + kBlockHalfHeight))
            ++inView;
    EXPECT_GE(inView, c.objectsInView)
        << "level " << c.level << ", right edge at x " << f.RightEdgeX(blockTop);
}

// Levels whose next objects lie 3 m apart, one whose path climbs, and one with a 6 m gap after the
// second block. The draw of later levels is random, so only the fixed ones are named.
INSTANTIATE_TEST_SUITE_P(Levels, Framing,
                         ::testing::Values(StartFrame{1, 2}, StartFrame{5, 2}, StartFrame{12, 2},
                                           StartFrame{3, 1}));

// During a jump the picture rises and falls with the bottle without a jolt: it goes up and comes down
// once, never turns (an aim locked on the bottle would swing the whole level), and the bottle stays
// in the picture.
TEST(Framing, TheCameraFollowsTheHeightOfAJumpSmoothly) {
    Framed f(1);
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    ASSERT_TRUE(f.RunUntilStanding());
    const engine::Quat startRotation = engine::CameraView::MainCameraState(f.harness.GetWorld()).rotation;
    f.TapAt({360, 640});
    std::vector<float> heights;
    float lowest = 1.0f, highest = 0.0f, turned = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        f.harness.StepFrames(1);
        const engine::CameraState state = engine::CameraView::MainCameraState(f.harness.GetWorld());
        heights.push_back(state.position.y);
        turned = std::max(turned, glm::degrees(glm::angle(state.rotation * glm::inverse(startRotation))));
        const float bottle = f.ScreenHeight(f.Body()->Position());
        lowest = std::min(lowest, bottle);
        highest = std::max(highest, bottle);
    }
    const float rise = *std::max_element(heights.begin(), heights.end()) - heights.front();
    EXPECT_GT(rise, 0.5f) << "the camera rises with the jump";
    int reversals = 0;  // of the camera's vertical motion: up, then down once the bottle falls
    float last = 0.0f;
    for (size_t i = 1; i < heights.size(); ++i) {
        const float step = heights[i] - heights[i - 1];
        if (std::abs(step) < 1e-4f)
            continue;
        if (last != 0.0f && (step > 0.0f) != (last > 0.0f))
            ++reversals;
        last = step;
    }
    EXPECT_LE(reversals, 2);
    EXPECT_LT(turned, 0.5f) << "degrees";
    EXPECT_GT(lowest, 0.05f);
    EXPECT_LT(highest, 0.95f);
}

// Continued from the win screen, the next level is shown from its start at once: the picture does
// not travel back from the finish of the level just won.
TEST(Framing, ANewLevelStartsFramedOnTheBottleWithoutAPanFromTheFinish) {
    Framed f(0);
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    ASSERT_TRUE(f.RunUntilStanding());
    const float startX = engine::CameraView::MainCameraState(f.harness.GetWorld()).position.x;
    f.TapAt({360, 640});
    ASSERT_TRUE(f.RunUntilLanded());
    ASSERT_TRUE(f.RunUntilStanding());
    f.TapAt({360, 640});
    ASSERT_TRUE(f.RunUntilState(GameState::Win));
    f.harness.AdvanceSeconds(2.5);
    Upright::WinUI* win = f.Shown<Upright::WinUI>();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(f.Press(win->ContinueButton()));
    ASSERT_TRUE(f.RunUntilState(GameState::Start));
    for (int frame = 0; frame < 60; ++frame) {
        f.harness.StepFrames(1);
        const float x = engine::CameraView::MainCameraState(f.harness.GetWorld()).position.x;
        ASSERT_NEAR(x, startX, 0.3f) << "frame " << frame << " of the new level";
    }
}

}  // namespace
