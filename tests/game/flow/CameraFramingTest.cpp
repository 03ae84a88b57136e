#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/camera/CameraDirector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/CameraView.h"
#include "game/controller/MapController.h"
#include "game/ui/WinUI.h"
#include "tests/game/flow/FramingProbe.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using engine::Vec3;
using Upright::GameState;
using Upright::Testing::FramingProbe;
using Upright::Testing::ScreenFixture;

constexpr float kBottleHalfHeight = 0.5f;
// The screen's top holds the HUD (the level bar) and its bottom edge a banner advert: play is framed
// between them.
constexpr float kHudBottom = 0.16f;
constexpr float kBannerTop = 0.92f;

struct Framed : ScreenFixture {
    explicit Framed(int level) : ScreenFixture(level) {}

    engine::RigidBody* Body() { return bottle->Owner().GetComponentInChildren<engine::RigidBody>(true); }
    FramingProbe Probe() { return FramingProbe(harness.GetWorld()); }
    engine::CameraState Camera() { return engine::CameraView::MainCameraState(harness.GetWorld()); }
    // The highest double jump a player makes from a standing bottle: the second tap at the top of the
    // first jump (at the start screen the first tap is the start screen's). `frame` is called after
    // every frame of the flight until the bottle lands.
    template <class Frame>
    float DoubleJump(Frame frame) {
        float highest = Body()->Position().y;
        auto step = [&] {
            harness.StepFrames(1);
            highest = std::max(highest, Body()->Position().y);
            frame();
        };
        TapAt({360, 640});
        for (int i = 0; i < 120 && Body()->Velocity().y > 0.0f; ++i)
            step();
        TapAt({360, 640});
        for (int i = 0; i < 10; ++i)
            step();
        for (int i = 0; i < 300 && !bottle->IsGround(); ++i)
            step();
        return highest;
    }
};

struct StartFrame {
    int level;         // saved level number, from 0
    int objectsWhole;  // of the next ones, whole in the picture
    float nextShare;   // at least this share across of the one after them
};

class Framing : public ::testing::TestWithParam<StartFrame> {};

// At the start screen, with the bottle standing on the first block: the band in which play happens
// (from the block's underside up to the top of the bottle at the height of the highest double jump)
// takes a third of the screen or more between the HUD and the banner, the bottle's own block is whole
// at the picture's left, the next object is whole and the one after it in view: at the common 3 m
// spacing its centre and most of it (the portrait screen is too narrow for both whole beside a band
// that tall). Prints the figures.
TEST_P(Framing, TheStartFramesTheBandOfPlayAndTheObjectsAhead) {
    const StartFrame c = GetParam();
    Framed f(c.level);
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    ASSERT_TRUE(f.RunUntilAtRest());
    const FramingProbe atStart = f.Probe();
    const Vec3 at = f.Body()->Position();
    const Upright::MapController& map = *f.session.Map();
    const engine::BoxCollider* own = FramingProbe::BoxUnder(map, at);
    ASSERT_NE(own, nullptr);
    const FramingProbe::Extent ownBox = atStart.Of(*own);
    int whole = 0;
    float nextShare = 0.0f;  // of the first object ahead that is not whole
    bool counting = true;
    for (const engine::BoxCollider* box : FramingProbe::BoxesAlong(map)) {
        if (box->Owner().GetTransform().Position().x <= own->Owner().GetTransform().Position().x)
            continue;
        const FramingProbe::Extent e = atStart.Of(*box);
        if (counting && e.Whole()) {
            ++whole;
            continue;
        }
        if (counting)
            nextShare = e.ShareAcross();
        counting = false;
    }
    const float highest = f.DoubleJump([] {});
    const float top = atStart.Height(Vec3(at.x, highest + kBottleHalfHeight, at.z));
    const float bottom = ownBox.bottom / FramingProbe::kHeight;
    std::printf(
        "level %d at its start: band of play %.0f%% of the screen (%.0f%% to %.0f%% from the top, a "
        "double jump rising %.2f m), whole objects ahead: %d, the next %.0f%% across, the bottle's "
        "block %.0f%% across\n",
        c.level + 1, 100.0f * (bottom - top), 100.0f * top, 100.0f * bottom, highest - at.y, whole,
        100.0f * nextShare, 100.0f * ownBox.ShareAcross());
    EXPECT_GE(bottom - top, 1.0f / 3.0f) << "level " << c.level + 1;
    EXPECT_GE(top, kHudBottom) << "the top of a jump clears the HUD";
    EXPECT_LE(bottom, kBannerTop) << "the block stands clear of the banner";
    EXPECT_TRUE(ownBox.Whole()) << "the bottle's own block is in the picture";
    EXPECT_GE(whole, c.objectsWhole) << "level " << c.level + 1;
    if (whole == c.objectsWhole)
        EXPECT_GE(nextShare, c.nextShare) << "level " << c.level + 1;
}

// Levels whose next objects lie 3 m apart, one whose path climbs (2.7 m apart), and one with a 6 m gap
// after the second block. The draw of later levels is random, so only the fixed ones are named.
INSTANTIATE_TEST_SUITE_P(Levels, Framing,
                         ::testing::Values(StartFrame{0, 1, 0.8f}, StartFrame{1, 1, 0.8f},
                                           StartFrame{4, 1, 0.8f}, StartFrame{12, 2, 0.0f},
                                           StartFrame{2, 1, 0.0f}));

// During the highest double jump the picture rises and falls with the bottle without a jolt: it
// goes up and comes down once, its vertical speed changes gently from frame to frame (a camera held
// rigidly to the bottle would take the launch's full 7 m/s at once, and the bottle's 50 Hz physics
// steps beside 60 Hz frames would shake it), less than the bottle rises, it never turns (an aim locked
// on the bottle would swing the whole level), and the bottle and the blocks it leaves and lands on
// stay between the HUD and the banner. Prints the figures.
TEST(Framing, TheCameraFollowsTheHeightOfAJumpSmoothly) {
    Framed f(1);  // a double jump from the first block lands on the third
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    ASSERT_TRUE(f.RunUntilAtRest());
    const Upright::MapController& map = *f.session.Map();
    const std::vector<const engine::BoxCollider*> boxes = FramingProbe::BoxesAlong(map);
    const engine::Quat startRotation = f.Camera().rotation;
    std::vector<float> heights{f.Camera().position.y};
    float highestBottle = 1.0f, lowestBlock = 0.0f, turned = 0.0f;
    auto frame = [&] {
        const FramingProbe probe = f.Probe();
        const engine::CameraState camera = f.Camera();
        heights.push_back(camera.position.y);
        turned = std::max(turned, glm::degrees(glm::angle(camera.rotation * glm::inverse(startRotation))));
        const Vec3 bottle = f.Body()->Position();
        highestBottle = std::min(highestBottle, probe.Height(bottle + Vec3(0, kBottleHalfHeight, 0)));
        for (const engine::BoxCollider* box : boxes) {
            const FramingProbe::Extent e = probe.Of(*box);
            if (e.ShareAcross() > 0.5f)
                lowestBlock = std::max(lowestBlock, e.bottom / FramingProbe::kHeight);
        }
    };
    const float rise = f.DoubleJump(frame) - 1.0f;
    const float cameraRise = *std::max_element(heights.begin(), heights.end()) - heights.front();
    int reversals = 0;  // of the camera's vertical motion: up, then down once the bottle falls
    float last = 0.0f, jolt = 0.0f;
    for (size_t i = 1; i < heights.size(); ++i) {
        const float step = heights[i] - heights[i - 1];
        if (i > 1)
            jolt = std::max(jolt, std::abs(step - (heights[i - 1] - heights[i - 2])) * 60.0f);
        if (std::abs(step) < 1e-4f)
            continue;
        if (last != 0.0f && (step > 0.0f) != (last > 0.0f))
            ++reversals;
        last = step;
    }
    std::printf(
        "a double jump rising %.2f m: the camera rises %.2f m, its vertical speed changes by %.2f m/s "
        "at most from one frame to the next, the top of the bottle reaches %.0f%% from the top of "
        "the screen and the blocks' undersides go down to %.0f%%\n",
        rise, cameraRise, jolt, 100.0f * highestBottle, 100.0f * lowestBlock);
    EXPECT_GT(cameraRise, 0.3f) << "the camera rises with the jump";
    EXPECT_LT(cameraRise, rise) << "and less than the bottle, which rises in the picture";
    EXPECT_LE(reversals, 2);
    EXPECT_LT(jolt, 4.5f) << "m/s from one frame to the next";
    EXPECT_LT(turned, 0.5f) << "degrees";
    EXPECT_GE(highestBottle, kHudBottom);
    EXPECT_LE(lowestBlock, kBannerTop);
}

// Continued from the win screen, the next level is shown from its start at once: the picture does
// not travel back from the finish of the level just won.
TEST(Framing, ANewLevelStartsFramedOnTheBottleWithoutAPanFromTheFinish) {
    Framed f(0);
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    ASSERT_TRUE(f.RunUntilAtRest());
    const float startX = f.Camera().position.x;
    f.TapAt({360, 640});
    ASSERT_TRUE(f.RunUntilLanded());
    ASSERT_TRUE(f.RunUntilAtRest());
    f.TapAt({360, 640});
    ASSERT_TRUE(f.RunUntilState(GameState::Win));
    f.harness.AdvanceSeconds(2.5);
    Upright::WinUI* win = f.Shown<Upright::WinUI>();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(f.Press(win->ContinueButton()));
    ASSERT_TRUE(f.RunUntilState(GameState::Start));
    for (int frame = 0; frame < 60; ++frame) {
        f.harness.StepFrames(1);
        ASSERT_NEAR(f.Camera().position.x, startX, 0.3f) << "frame " << frame << " of the new level";
    }
}

}  // namespace
