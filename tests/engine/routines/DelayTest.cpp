/*
 * Checks when delayed calls of RoutineRunner fire and what stops them. The tests schedule calls on
 * a world of their own, step it at 60 frames per second and compare the frame numbers or call
 * counts the callbacks recorded. They cover game time against unscaled time, owners, cancelling,
 * scheduling from inside a callback and the static Routines calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/routines/Routines.h"

namespace delay_test {
namespace {

constexpr double kFrame = 1.0 / 60;

class Probe : public engine::Component {};

// Steps until `frames` frames have run and returns the frames in which the call fired.
std::vector<uint64_t> RunAndRecord(engine::World& world, std::vector<uint64_t>& fired, int frames) {
    for (int i = 0; i < frames; ++i)
        world.Step(kFrame);
    return fired;
}

TEST(Delay, FiresOnceInTheFrameItsGameTimeIsReached) {
    struct Case {
        double seconds;
        uint64_t frame;
    };
    // At 1/60 s a frame, 2.0 s is reached in frame 120 and 0.5 s in frame 30. Zero and negative
    // delays wait for the first step instead of firing inside Delay.
    const Case cases[] = {{2.0, 120}, {0.5, 30}, {0.0, 1}, {-3.0, 1}};
    for (const Case& c : cases) {
        engine::World world;
        std::vector<uint64_t> fired;
        const auto handle = world.Service<engine::RoutineRunner>().Delay(
            c.seconds, [&] { fired.push_back(world.GetTime().FrameCount()); });
        EXPECT_TRUE(handle.IsPending());
        // 200 frames go well past the latest due frame, so a second firing would show as an extra
        // entry.
        EXPECT_EQ(RunAndRecord(world, fired, 200), std::vector<uint64_t>{c.frame}) << c.seconds << " s";
        EXPECT_FALSE(handle.IsPending());
    }
}

TEST(Delay, ScaledDelayHoldsAtTimeScaleZeroAndTheUnscaledOneDoesNot) {
    engine::World world;
    auto& runner = world.Service<engine::RoutineRunner>();
    std::vector<uint64_t> scaled;
    std::vector<uint64_t> unscaled;
    runner.Delay(0.5, [&] { scaled.push_back(world.GetTime().FrameCount()); });
    runner.DelayUnscaled(0.5, [&] { unscaled.push_back(world.GetTime().FrameCount()); });
    // Game time stands still for 60 frames, so the scaled call needs 30 more afterwards and fires
    // in frame 60 + 30 = 90; the unscaled one fires in frame 30.
    world.GetTime().SetTimeScale(0);
    RunAndRecord(world, scaled, 60);
    world.GetTime().SetTimeScale(1);
    RunAndRecord(world, scaled, 60);
    EXPECT_EQ(unscaled, std::vector<uint64_t>{30});
    EXPECT_EQ(scaled, std::vector<uint64_t>{90});
}

TEST(Delay, OnlyTheOwnersDestructionOrAnExplicitCancelStopsIt) {
    engine::World world;
    auto& runner = world.Service<engine::RoutineRunner>();
    auto& sleeping = world.CreateObject("sleeping").AddComponent<Probe>();
    auto& doomed = world.CreateObject("doomed").AddComponent<Probe>();
    auto& cancelledOwner = world.CreateObject("cancelled").AddComponent<Probe>();
    int sleepingCalls = 0;
    int doomedCalls = 0;
    int cancelledCalls = 0;
    runner.Delay(
        0.5, [&] { ++sleepingCalls; }, &sleeping);
    const auto doomedCall = runner.Delay(
        0.5, [&] { ++doomedCalls; }, &doomed.Owner());
    const auto cancelled = runner.Delay(
        0.5, [&] { ++cancelledCalls; }, &cancelledOwner);
    world.Step(kFrame);
    sleeping.Owner().SetActive(false);  // a later state change: the call still comes
    sleeping.SetEnabled(false);
    // This and the cancel come after one frame, long before the calls are due in frame 30.
    world.Destroy(doomed.Owner());
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.IsPending());
    for (int i = 0; i < 60; ++i)
        world.Step(kFrame);
    EXPECT_EQ(sleepingCalls, 1);
    EXPECT_EQ(doomedCalls, 0);
    EXPECT_FALSE(doomedCall.IsPending());
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(runner.PendingDelayCount(), 0u);
}

TEST(Delay, CallbacksMayScheduleAndCancelAndAThrowIsLogged) {
    engine::MemoryLogSink sink;
    engine::World world;
    auto& runner = world.Service<engine::RoutineRunner>();
    std::vector<uint64_t> fired;
    engine::DelayHandle second;
    // Both calls are due in frame 1 and this one runs first, so its Cancel must still stop the
    // other within the same pass.
    runner.Delay(kFrame, [&] {
        fired.push_back(world.GetTime().FrameCount());
        runner.Delay(0, [&] { fired.push_back(world.GetTime().FrameCount()); });  // the next pass
        second.Cancel();
        throw std::runtime_error("call failed");
    });
    // The first callback holds second by reference and runs only in a step, so it sees the handle
    // assigned here.
    second = runner.Delay(kFrame, [&] { fired.push_back(99); });
    RunAndRecord(world, fired, 5);
    EXPECT_EQ(fired, (std::vector<uint64_t>{1, 2}));
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Error, "A delayed call threw: call failed"));
}

TEST(Delay, FacadeSchedulesOnTheOwnersWorld) {
    engine::World world;
    auto& owner = world.CreateObject("o").AddComponent<Probe>();
    int calls = 0;
    engine::Routines::Delay(
        0.1, [&] { ++calls; }, &owner);
    // No owner is passed here, and the cancel leaves the owned call as the only one counted.
    const auto cancelled = engine::Routines::DelayUnscaled(0.1, [&] { ++calls; });
    engine::Routines::Cancel(cancelled);
    for (int i = 0; i < 10; ++i)
        world.Step(kFrame);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace delay_test
