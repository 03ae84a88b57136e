/*
 * Tests the timing and values of tweens: duration, easing, loops, relative ends, delays, time
 * scale and pausing. Most checks count frames of 1/60 s, stepping to just before an event and then
 * one frame further, so an error of a single frame shows. Values midway are compared with a
 * tolerance, but end values are compared exactly because a finished tween must land on its target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

using engine::AnimationCurve;
using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vec3;

class TweenTest : public ::testing::Test {
  protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }
    // Tweens the fixture's x, starting from whatever value it holds when the tween begins, not
    // when this is called.
    Tween ToX(float end, double seconds) {
        return tweens.To<float>([this] { return x; }, [this](float v) { x = v; }, end, seconds);
    }

    // Must be declared before tweens, which is initialised from it.
    engine::World world;
    engine::TweenManager& tweens = world.Service<engine::TweenManager>();
    float x = 0.0f;
};

TEST_F(TweenTest, RunsForItsDurationInGameTimeAndEndsExactlyAtTheEndValue) {
    int updates = 0;
    int completions = 0;
    Tween tween = ToX(10.0f, 1.0).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    Frames(30);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    EXPECT_NEAR(tween.Elapsed(), 0.5, 1e-9);
    EXPECT_TRUE(tween.IsPlaying());
    // After 59 frames the tween must still run and the 60th must end it, so rounding in the sum of
    // sixtieths may not move the end by a frame.
    Frames(29);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(x, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(completions, 1);
    Frames(10);
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, EndValueIsExactWhateverTheEaseOrDuration) {
    // The curve ends at 0.9 instead of 1, so the exact end value cannot come from the ease and
    // must come from the target.
    const AnimationCurve overshoot({{0, 0, 0, 0}, {0.7f, 1.2f, 0, 0}, {1, 0.9f, 0, 0}});
    struct Case {
        float from;
        float to;
        double seconds;
        bool curve;
        Ease ease;
    };
    // The durations include one that is no whole number of frames (0.77 s is 46.2 frames) and one
    // of zero; the ranges include ends where interpolation may round.
    const Case cases[] = {{0.1f, 0.7f, 0.3, false, Ease::Linear},
                          {0.0f, 10.0f, 1.0, false, Ease::OutElastic},
                          {-3.3f, 1e6f, 7 * kFrame, false, Ease::InOutBack},
                          {0.2f, 0.3f, 0.77, true, Ease::Linear},
                          {5.0f, 5.5f, 0.0, false, Ease::Linear}};
    for (const Case& c : cases) {
        x = c.from;
        Tween tween = ToX(c.to, c.seconds);
        if (c.curve)
            tween.SetEase(overshoot);
        else
            tween.SetEase(c.ease);
        // 60 frames cover the longest case, which lasts one second.
        Frames(60);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(x, c.to) << c.from << " -> " << c.to << " with " << engine::ToString(c.ease);
    }
}

TEST_F(TweenTest, VectorTweensInterpolateEveryComponent) {
    engine::Vec2 v2{0, 0};
    Vec3 v3{1, 2, 3};
    engine::Vec4 v4{0, 0, 0, 1};
    tweens.To<engine::Vec2>([&] { return v2; }, [&](engine::Vec2 v) { v2 = v; }, {4, -4}, 1.0);
    tweens.To<Vec3>([&] { return v3; }, [&](Vec3 v) { v3 = v; }, {3, 2, 1}, 1.0);
    tweens.To<engine::Vec4>([&] { return v4; }, [&](engine::Vec4 v) { v4 = v; }, {1, 1, 1, 0}, 1.0)
        .SetEase(Ease::InQuad);
    Frames(30);
    // Each component moves on its own: halfway, y is -2 while x is 2. With InQuad the progress is
    // 0.25, so w falls from 1 to 0.75.
    EXPECT_NEAR(v2.x, 2.0f, 1e-4f);
    EXPECT_NEAR(v2.y, -2.0f, 1e-4f);
    EXPECT_NEAR(v3.x, 2.0f, 1e-4f);
    EXPECT_NEAR(v3.z, 2.0f, 1e-4f);
    EXPECT_NEAR(v4.x, 0.25f, 1e-4f);
    EXPECT_NEAR(v4.w, 0.75f, 1e-4f);
    Frames(30);
    EXPECT_EQ(v3, Vec3(3, 2, 1));
    EXPECT_EQ(v4, engine::Vec4(1, 1, 1, 0));
}

TEST_F(TweenTest, CurveEaseMapsNormalisedTimeToProgress) {
    ToX(10.0f, 1.0).SetEase(engine::AnimationCurve::EaseInOut());
    Frames(15);
    EXPECT_NEAR(x, 1.5625f, 1e-3f);  // 10 * smoothstep(0.25)
    Frames(15);
    EXPECT_NEAR(x, 5.0f, 1e-3f);
}

// A yoyo loop with an odd index runs backwards: frame 75 gives 10 - 2.5 = 7.5, while frame 615 is
// a quarter into the loop with index 10 and gives 2.5. Two yoyo loops therefore end at 0 and three
// at 10. A loop count of 0 behaves like 1.
TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        int loops;
        LoopType type;
        int sampleFrame;
        float sample;
        int endFrame;  // 0 = never ends
        float end;
    };
    // One loop of 1 s from 0 to 10; frame 75 is a quarter into the second loop.
    const Case cases[] = {
        {3, LoopType::Restart, 75, 2.5f, 180, 10.0f}, {2, LoopType::Yoyo, 75, 7.5f, 120, 0.0f},
        {3, LoopType::Yoyo, 75, 7.5f, 180, 10.0f},    {-1, LoopType::Yoyo, 615, 2.5f, 0, 0.0f},
        {-1, LoopType::Restart, 675, 2.5f, 0, 0.0f},  {0, LoopType::Yoyo, 15, 2.5f, 60, 10.0f},
    };
    for (const Case& c : cases) {
        x = 0.0f;
        int completions = 0;
        Tween tween = ToX(10.0f, 1.0).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        Frames(c.sampleFrame);
        EXPECT_NEAR(x, c.sample, 1e-3f) << c.loops;
        // An endless tween must be killed here, or it would go on writing x during the next case.
        if (c.endFrame == 0) {
            EXPECT_TRUE(tween.IsActive());
            tween.Kill();
            continue;
        }
        // Stops one frame short of the end, so that the next single frame has to finish the tween.
        Frames(c.endFrame - c.sampleFrame - 1);
        EXPECT_TRUE(tween.IsActive()) << c.loops;
        Frames(1);
        EXPECT_FALSE(tween.IsActive()) << c.loops;
        EXPECT_EQ(x, c.end) << c.loops;
        EXPECT_EQ(completions, 1);
        // Elapsed time runs across the loops: three loops of one second give 3, not 1.
        EXPECT_NEAR(tween.Elapsed(), c.endFrame * kFrame, 1e-9);
    }
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheValueAtTheStart) {
    x = 3.0f;
    Tween tween = ToX(2.0f, 0.5).SetRelative();
    x = 4.0f;  // before the tween begins: this is its start value
    Frames(30);
    // 4 + 2 = 6; capturing the start when the tween was made would give 5.
    EXPECT_EQ(x, 6.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheCaptureOfTheStartValue) {
    x = 1.0f;
    int updates = 0;
    Tween tween = ToX(10.0f, 1.0).SetDelay(0.5).OnUpdate([&] { ++updates; });
    Frames(10);
    // Changed during the delay, so the tween must start from 7 and not from 1.
    x = 7.0f;
    // 29 frames in total, one short of the half-second delay.
    Frames(19);
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(tween.Elapsed(), 0.0);
    // At frame 60 the tween is halfway through its own second: 7 + 0.5 * 3 = 8.5.
    Frames(31);
    EXPECT_NEAR(x, 8.5f, 1e-3f);
    // Frame 89 is one short of the delay and duration together, 1.5 s or 90 frames.
    Frames(29);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_EQ(x, 10.0f);
}

TEST_F(TweenTest, ATweenBeginsInTheFrameAfterTheOneItWasMadeIn) {
    struct Maker : engine::Component {
        std::function<void()> make;
        void OnUpdate() override {
            // Empties the function before running it, so the tween is made in one frame only.
            if (make)
                std::exchange(make, nullptr)();
        }
    };
    auto& maker = world.CreateObject("maker").AddComponent<Maker>();
    Frames(1);
    maker.make = [&] { ToX(10.0f, 0.5); };
    Frames(1);  // made during this frame's updates: not advanced yet
    EXPECT_EQ(x, 0.0f);
    Frames(29);
    // 29 of 30 frames have counted: 10 * 29 / 30 is about 9.667. Had the frame of creation
    // counted, x would already be 10.
    EXPECT_NEAR(x, 9.666f, 1e-3f);
    Frames(1);
    EXPECT_EQ(x, 10.0f);
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensWhileUnscaledOnesRun) {
    float y = 0.0f;
    Tween scaled = ToX(1.0f, 0.5);
    Tween unscaled = tweens.To<float>([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5).SetUnscaled();
    world.GetTime().SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_EQ(y, 1.0f);
    EXPECT_FALSE(unscaled.IsActive());
    world.GetTime().SetTimeScale(2);
    // At double speed 15 frames make the full half second, which also shows that the held tween
    // gained no time while the scale was 0.
    Frames(15);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayedAgain) {
    Tween tween = ToX(10.0f, 1.0);
    Frames(30);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    Frames(30);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    tween.Play();
    // 30 frames before the pause and 30 after it make up the full second; the 30 paused frames do
    // not count.
    Frames(30);
    EXPECT_EQ(x, 10.0f);
}

}  // namespace
