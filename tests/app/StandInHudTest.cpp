/*
 * Runs the HUD inside a headless game and reads back its title and hint. The first test steers the
 * game into four states by nothing but the frames of the taps; the second checks the level number
 * and where the title sits on the screen.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/HeadlessSession.h"
#include "app/StandInHud.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using Upright::HeadlessSession;
using Upright::StandInHud;

TEST(StandInHud, SaysWhatThePlayerCanDoInEachState) {
    struct Case {
        std::vector<uint64_t> taps;
        uint64_t frames;
        const char* hint;
    };
    const Case cases[] = {
        {{}, 10, StandInHud::kTapToJump},           // the level waits for its first tap
        {{30}, 40, ""},                             // in play the picture is the game's
        {{30, 110}, 600, StandInHud::kNextLevel},   // landed on the finish
        {{30, 110, 128}, 600, StandInHud::kRetry},  // overshot into the floor
    };
    for (const Case& c : cases) {
        // Each case gets a new fixture, so a win or a loss does not carry over into the next one.
        Upright::Testing::GameplayFixture f;
        ASSERT_TRUE(f.loaded);
        StandInHud& hud = StandInHud::Create(f.harness.GetWorld());
        std::ostringstream out;
        HeadlessSession session(f.harness, out);
        session.Play(c.taps, c.frames);
        f.harness.StepFrames(1);
        EXPECT_EQ(hud.Title(), "LEVEL 1");
        EXPECT_EQ(hud.Hint(), c.hint) << out.str();
    }
}

TEST(StandInHud, ShowsTheSavedLevelCountedFromOneAtTheTop) {
    Upright::Testing::GameplayFixture f(3);
    ASSERT_TRUE(f.loaded);
    StandInHud& hud = StandInHud::Create(f.harness.GetWorld());
    f.harness.StepFrames(2);
    // The fixture's level 3 counts from zero, so the title reads one more.
    EXPECT_EQ(hud.Title(), "LEVEL 4");
    engine::SceneObject* title = f.harness.GetWorld().FindObject("Title");
    ASSERT_NE(title, nullptr);
    const auto rect = f.harness.GetWorld().Service<engine::UiSystem>().ScreenRect(*title);
    ASSERT_TRUE(rect.has_value());
    // The top fifth of a 1280 pixel high screen starts at y = 1024; y grows upwards here.
    EXPECT_GT(rect->min.y, 1280.0f * 0.8f) << "placed at the top of the screen";
}

}  // namespace
