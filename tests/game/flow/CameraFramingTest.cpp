#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/camera/CameraDirector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/CameraView.h"
#include "game/controller/MapController.h"
#include "game/session/PlayFraming.h"
#include "game/ui/WinUI.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using engine::Vec3;
using Upright::GameState;
using Upright::PlayFraming;
using Upright::Testing::ScreenFixture;

constexpr float kBottleHalfHeight = 0.5f;
constexpr float kWidth = 720.0f;
constexpr float kHeight = 1280.0f;
// The screen's top holds the HUD (the level bar) and its bottom edge a banner advert: play is framed
// between them.
constexpr float kHudBottom = PlayFraming::kHudBottom;
constexpr float kBannerTop = PlayFraming::kBannerTop;

struct Framed : ScreenFixture {
    explicit Framed(int level, const std::function<void(Upright::GameSession::Setup&)>& adjust = {})
        : ScreenFixture(level, adjust) {}

    engine::RigidBody* Body() { return bottle->Owner().GetComponentInChildren<engine::RigidBody>(true); }
    PlayFraming Probe() { return PlayFraming::OfMainCamera(harness.GetWorld(), kWidth, kHeight); }
    // The picture once the play camera has settled on the bottle as it stands.
    PlayFraming Settled(float width = kWidth, float height = kHeight) {
        PlayFraming picture({}, width, height);
        EXPECT_TRUE(PlayFraming::OfSettledPlayCamera(harness.GetWorld(), width, height, picture));
        return picture;
    }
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

// How the settled play camera frames a bottle standing at `at`: its own box and the next two
// objects ahead whole in the play area (the one after the next only when two single jumps reach it).
// False, with the reason, when not.
bool FramesTheWayAhead(const PlayFraming& picture, const Upright::MapController& map,
                       const engine::BoxCollider& bottle, const engine::BoxCollider& own, std::string& why) {
    if (!picture.WholeInPlay(picture.Of(bottle))) {
        why = "the bottle is not whole in the picture";
        return false;
    }
    const float from = bottle.Owner().GetTransform().Position().x;
    const std::vector<const engine::BoxCollider*> ahead = PlayFraming::BoxesAhead(map, own);
    for (size_t i = 0; i < ahead.size() && i < 2; ++i) {
        const engine::SceneObject& object = ahead[i]->Owner();
        if (i == 1 && object.GetTransform().Position().x - from > PlayFraming::kTwoJumpsAhead)
            break;
        const PlayFraming::Extent e = picture.Of(*ahead[i]);
        if (!picture.WholeInPlay(e)) {
            char where[128];
            std::snprintf(where, sizeof where, "%.1f%% in view, from %.0f to %.0f px across and %.0f to %.0f down",
                          100.0f * picture.ShareInPlay(e), e.left, e.right, e.top, e.bottom);
            why = "'" + object.Name() + "' (" + (i == 0 ? "the next object" : "the one after it") + ") is " + where;
            return false;
        }
    }
    return true;
}

class Framing : public ::testing::TestWithParam<int> {};

// At the start screen, with the bottle standing on the first block and the play camera settled on
// it: the band in which play happens (from the block's underside up to the top of the bottle at the
// height of the highest double jump) takes a third of the screen or more between the HUD and the
// banner, and the bottle and the next two objects are whole in it (the one after the next when a
// single jump reaches it from the next). Prints the figures.
TEST_P(Framing, TheStartFramesTheBandOfPlayAndTheObjectsAhead) {
    Framed f(GetParam());
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    ASSERT_TRUE(f.RunUntilAtRest());
    const PlayFraming atStart = f.Settled();
    const Vec3 at = f.Body()->Position();
    const Upright::MapController& map = *f.session.Map();
    const engine::BoxCollider* own = PlayFraming::BoxUnder(map, at);
    const engine::BoxCollider* bottle = PlayFraming::BoxOf(*f.bottle);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(bottle, nullptr);
    std::vector<int> shares;
    for (const engine::BoxCollider* box : PlayFraming::BoxesAhead(map, *own))
        if (shares.size() < 2)
            shares.push_back(int(100.0f * atStart.ShareInPlay(atStart.Of(*box))));
    std::string why;
    EXPECT_TRUE(FramesTheWayAhead(atStart, map, *bottle, *own, why)) << why;
    const float highest = f.DoubleJump([] {});
    const float top = atStart.Height(Vec3(at.x, highest + kBottleHalfHeight, at.z));
    const float bottom = atStart.Of(*own).bottom / kHeight;
    std::printf(
        "level %d at its start: band of play %.0f%% of the screen (%.0f%% to %.0f%% from the top, a "
        "double jump rising %.2f m), the next two objects %d%% and %d%% in view, the bottle's block "
        "%.0f%% across\n",
        GetParam() + 1, 100.0f * (bottom - top), 100.0f * top, 100.0f * bottom, highest - at.y,
        shares.empty() ? 0 : shares[0], shares.size() < 2 ? 0 : shares[1],
        100.0f * atStart.ShareAcross(atStart.Of(*own)));
    EXPECT_GE(bottom - top, 1.0f / 3.0f) << "level " << GetParam() + 1;
    EXPECT_GE(top, kHudBottom) << "the top of a jump clears the HUD";
    EXPECT_LE(bottom, kBannerTop) << "the block stands clear of the banner";
}

// Levels whose next objects lie 3 m apart, one whose path climbs (2.7 m apart), one with a turning
// block and one with a 6 m gap after the second block. The draw of later levels is random, so only
// the fixed ones are named.
INSTANTIATE_TEST_SUITE_P(Levels, Framing, ::testing::Values(0, 1, 4, 12, 2));

// The levels of the level database, by their keys.
std::vector<std::string> LevelKeys() {
    std::ifstream file(UPRIGHT_SOURCE_DIR "/content/databases/levels.json");
    const nlohmann::json database = nlohmann::json::parse(file, nullptr, false);
    std::vector<std::string> keys;
    if (!database.is_discarded())
        for (const auto& entry : database["fields"]["ListLevel"])
            keys.push_back(entry["LevelRef"].get<std::string>());
    return keys;
}

class FramingAlong : public ::testing::TestWithParam<std::string> {};

// Wherever the bottle stands on a level (on each object but the finish, at its centre and 0.3 m to
// either side, as it lands), the play camera settled on it shows the bottle, the object to jump to
// and the one after it (when two single jumps reach it) whole on the portrait screen, on a phone's
// 1080x1920 and in a wider desktop window. The bottle is put there for the measure only: the
// camera's settled place follows from where it stands.
TEST_P(FramingAlong, EveryPlaceTheBottleStandsShowsTheWayAhead) {
    const std::string key = GetParam();
    Framed f(0, [&](Upright::GameSession::Setup& setup) { setup.mapKey = key; });
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    ASSERT_TRUE(f.RunUntilAtRest());
    const Upright::MapController& map = *f.session.Map();
    const engine::BoxCollider* bottle = PlayFraming::BoxOf(*f.bottle);
    ASSERT_NE(bottle, nullptr);
    engine::Transform& bottleAt = f.bottle->GetTransform();
    const Vec3 start = bottleAt.Position();
    const std::vector<const engine::BoxCollider*> boxes = PlayFraming::BoxesAlong(map);
    int places = 0;
    for (size_t i = 0; i + 1 < boxes.size(); ++i) {
        const engine::Transform& t = boxes[i]->Owner().GetTransform();
        const Vec3 centre = t.TransformPoint(boxes[i]->Center());
        const float top = centre.y + 0.5f * boxes[i]->Size().y * t.LossyScale().y;
        for (float side : {-0.3f, 0.0f, 0.3f}) {
            bottleAt.SetPosition(Vec3(centre.x + side, top + kBottleHalfHeight, start.z));
            for (const engine::Vec2 size : {engine::Vec2(720, 1280), engine::Vec2(1080, 1920), engine::Vec2(1600, 900)}) {
                std::string why;
                if (!FramesTheWayAhead(f.Settled(size.x, size.y), map, *bottle, *boxes[i], why))
                    ADD_FAILURE() << key << ", the bottle on '" << boxes[i]->Owner().Name() << "' " << side
                                  << " m off its centre, " << size.x << "x" << size.y << ": " << why;
                ++places;
            }
        }
    }
    bottleAt.SetPosition(start);
    EXPECT_GT(places, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, FramingAlong, ::testing::ValuesIn(LevelKeys()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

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
    const std::vector<const engine::BoxCollider*> boxes = PlayFraming::BoxesAlong(map);
    const engine::Quat startRotation = f.Camera().rotation;
    std::vector<float> heights{f.Camera().position.y};
    float highestBottle = 1.0f, lowestBlock = 0.0f, turned = 0.0f;
    auto frame = [&] {
        const PlayFraming probe = f.Probe();
        const engine::CameraState camera = f.Camera();
        heights.push_back(camera.position.y);
        turned = std::max(turned, glm::degrees(glm::angle(camera.rotation * glm::inverse(startRotation))));
        const Vec3 bottle = f.Body()->Position();
        highestBottle = std::min(highestBottle, probe.Height(bottle + Vec3(0, kBottleHalfHeight, 0)));
        for (const engine::BoxCollider* box : boxes) {
            const PlayFraming::Extent e = probe.Of(*box);
            if (probe.ShareAcross(e) > 0.5f)
                lowestBlock = std::max(lowestBlock, e.bottom / kHeight);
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
