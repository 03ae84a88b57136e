/*
 * Steps a harness over the fixture root and checks the frame count and game time it reaches. The
 * tests cover fixed stepping, advancing by an amount of game time, running until a condition
 * holds, and the frame limits that end the last two.
 */
#include <gtest/gtest.h>

#include "engine/assets/Harness.h"
#include "tests/engine/assets/TestTypes.h"

namespace {

using engine::Harness;

TEST(Harness, StepsAtTheDefaultFrameTime) {
    Harness h(assets_test::FixtureRoot());
    h.StepFrames(3);
    EXPECT_EQ(h.GetWorld().GetTime().FrameCount(), 3u);
    EXPECT_DOUBLE_EQ(h.GetWorld().GetTime().GameTime(), 3.0 / 60.0);
}

TEST(Harness, AdvanceSecondsLandsExactlyOnTheTargetTime) {
    // At 1/60 s a frame, 0.26 s is 15.6 frames, so the 16th is cut short to land on the target. At
    // scale 0.5 each frame adds 1/120 s, so 0.1 s takes 12. The last case needs three one-second
    // frames for one second, so a frame there adds less than its own length.
    const struct {
        double frameTime;
        double timeScale;
        double seconds;
        uint64_t frames;
    } cases[] = {
        {1.0 / 60.0, 1.0, 1.0, 60}, {1.0 / 60.0, 1.0, 0.26, 16}, {0.1, 1.0, 0.05, 1},
        {1.0 / 60.0, 0.5, 0.1, 12}, {1.0, 1.0, 1.0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.frameTime << " s frames at scale " << c.timeScale << " for " << c.seconds);
        Harness h(assets_test::FixtureRoot());
        h.SetFrameTime(c.frameTime);
        h.StepFrames(1);
        engine::Time& time = h.GetWorld().GetTime();
        time.SetTimeScale(c.timeScale);
        const double start = time.GameTime();
        const uint64_t startFrame = time.FrameCount();
        ASSERT_TRUE(h.AdvanceSeconds(c.seconds));
        EXPECT_DOUBLE_EQ(time.GameTime() - start, c.seconds);
        EXPECT_EQ(time.FrameCount() - startFrame, c.frames);
    }
}

TEST(Harness, AdvanceSecondsGivesUpWhileGameTimeStandsStill) {
    Harness h(assets_test::FixtureRoot());
    h.GetWorld().GetTime().SetTimeScale(0.0);
    // Frames still count at scale 0, so the limit of 10 is what ends the call.
    EXPECT_FALSE(h.AdvanceSeconds(1.0, 10));
    EXPECT_EQ(h.GetWorld().GetTime().FrameCount(), 10u);
}

TEST(Harness, RunUntilStopsAsSoonAsThePredicateHolds) {
    Harness h(assets_test::FixtureRoot());
    const engine::Time& time = h.GetWorld().GetTime();
    EXPECT_TRUE(h.RunUntil([&] { return time.FrameCount() == 5; }, 100));
    EXPECT_EQ(time.FrameCount(), 5u);
    // The limit counts from the current frame: 5 + 3 = 8.
    EXPECT_FALSE(h.RunUntil([] { return false; }, 3));
    EXPECT_EQ(time.FrameCount(), 8u);
}

TEST(Harness, RefusesAFrameTimeThatIsNotPositive) {
    Harness h(assets_test::FixtureRoot());
    h.SetFrameTime(0.0);
    h.SetFrameTime(-1.0);
    EXPECT_DOUBLE_EQ(h.FrameTime(), Harness::kDefaultFrameTime);
}

}  // namespace
