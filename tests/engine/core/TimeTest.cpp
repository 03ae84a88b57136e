/*
 * Checks the world's clocks, the fixed physics rate and the random generator. Time tests feed
 * chosen frame lengths to Step and read back game time, real time and the share of the next
 * physics step, with a counting component to show how many steps ran. The random tests seed the
 * generator, whose state is shared by all callers, and so must seed it again before relying on a
 * sequence.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

class PhysicsCounter : public engine::Component {
  public:
    int steps = 0;
    double stepDelta = 0;

  protected:
    // DeltaTime is sampled inside the hook, where it reads the fixed step length rather than the
    // length of the frame.
    void OnPhysicsStep() override {
        ++steps;
        stepDelta = GetWorld().GetTime().DeltaTime();
    }
};

TEST(Time, ScaledAndRealTimeAdvance) {
    engine::World world;
    engine::Time& time = world.GetTime();
    world.Step(0.1);
    time.SetTimeScale(0.5);
    world.Step(0.1);
    time.SetTimeScale(0);
    world.Step(0.1);
    EXPECT_EQ(time.FrameCount(), 3u);
    // 0.1 at scale 1, 0.1 at scale 0.5 and 0.1 at scale 0 add up to 0.15, while real time ignores
    // the scale and reaches 0.3.
    EXPECT_DOUBLE_EQ(time.GameTime(), 0.15);
    EXPECT_DOUBLE_EQ(time.RealTime(), 0.3);
    EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(time.UnscaledDeltaTime(), 0.1);
    time.SetTimeScale(-2);
    EXPECT_EQ(time.TimeScale(), 0.0);
}

TEST(Time, LongFramesAreCappedInGameTimeOnly) {
    engine::World world;
    world.Step(5.0);
    EXPECT_DOUBLE_EQ(world.GetTime().GameTime(), engine::Time::kMaximumDeltaTime);
    EXPECT_DOUBLE_EQ(world.GetTime().RealTime(), 5.0);
}

TEST(Time, PhysicsStepsAtAFixedRateIndependentOfFrameRate) {
    struct Case {
        double frame;
        int frames;
        int expectedSteps;
    };
    // 60 frames of 1/60 s make one second, which holds 50 steps of 1/50 s. Such sums need not come
    // to exactly 1 in floating point, so the expected count also demands that rounding does not
    // lose the last step.
    const Case cases[] = {{1.0 / 60, 60, 50}, {1.0 / 30, 30, 50}, {1.0 / 120, 120, 50}, {1.0 / 50, 7, 7}};
    for (const Case& c : cases) {
        engine::World world;
        auto& counter = world.CreateObject("o").AddComponent<PhysicsCounter>();
        // A frame of zero length adds no physics time, so the count still begins at 0.
        world.Step(0);  // start the component
        for (int i = 0; i < c.frames; ++i)
            world.Step(c.frame);
        EXPECT_EQ(counter.steps, c.expectedSteps) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(counter.stepDelta, engine::Time::kDefaultFixedDeltaTime);
    }
}

// At 60 frames a second over 50 steps each frame runs 5/6 of a step further: the share of the next
// step reached goes 5/6, then (a step) 4/6, 3/6, 2/6, 1/6, 0 and round again; a paused clock holds it.
TEST(Time, TheShareOfTheNextFixedStepFollowsTheFrames) {
    engine::World world;
    // Six frames cover exactly five steps, so the sixth share is 0. Rounding that fell just short
    // of the step would show there as a share near 1.
    const double expected[] = {5.0 / 6, 4.0 / 6, 3.0 / 6, 2.0 / 6, 1.0 / 6, 0.0, 5.0 / 6, 4.0 / 6};
    for (double share : expected) {
        world.Step(1.0 / 60);
        EXPECT_NEAR(world.GetTime().FixedStepFraction(), share, 1e-9) << "frame " << world.GetTime().FrameCount();
    }
    world.GetTime().SetTimeScale(0);
    world.Step(1.0 / 60);
    EXPECT_NEAR(world.GetTime().FixedStepFraction(), 4.0 / 6, 1e-9);
    world.RestartPhysicsClock();
    EXPECT_EQ(world.GetTime().FixedStepFraction(), 0.0) << "a fresh physics clock starts a step";
}

TEST(Time, TimeScaleZeroStopsPhysics) {
    engine::World world;
    auto& counter = world.CreateObject("o").AddComponent<PhysicsCounter>();
    world.GetTime().SetTimeScale(0);
    for (int i = 0; i < 10; ++i)
        world.Step(1.0 / 60);
    EXPECT_EQ(counter.steps, 0);
}

TEST(Random, SeedReproducesTheSequenceAndRangesHoldTheirBounds) {
    engine::Random::Seed(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(engine::Random::NextUInt());
    engine::Random::Seed(42);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(engine::Random::NextUInt(), first[i]);
    // Five and not ten: seeding again also sets the count of draws back to zero.
    EXPECT_EQ(engine::Random::DrawCount(), 5u);

    // Each of the three values is expected about 1000 times, so 800 leaves wide room for chance,
    // and the seed makes the outcome repeatable. The fatal checks in the loop leave the test
    // before a bad value could index outside the vector.
    std::vector<int> histogram(3);
    for (int i = 0; i < 3000; ++i) {
        int v = engine::Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++histogram[v];
    }
    for (int count : histogram)
        EXPECT_GT(count, 800);
    // The integer upper bound is left out, so -3 to -2 can give only -3, and an empty range
    // returns its lower bound. The float range below may touch both ends.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    EXPECT_EQ(engine::Random::Range(-3, -2), -3);
    for (int i = 0; i < 100; ++i) {
        float f = engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
}

TEST(Random, SequenceIsPcg32WithTheFixedStream) {
    // Replays and level draws depend on this exact sequence; the values come from an independent PCG32.
    engine::Random::Seed(1);
    EXPECT_EQ(engine::Random::NextUInt(), 1412771199u);
    EXPECT_EQ(engine::Random::NextUInt(), 1791099446u);
    EXPECT_EQ(engine::Random::NextUInt(), 124312908u);
}

}  // namespace
