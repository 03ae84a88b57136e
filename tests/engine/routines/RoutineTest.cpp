/*
 * Checks in which frame a routine resumes and where its exceptions go. The tests write small
 * coroutines that log frame numbers or set flags, start them on a world's RoutineRunner and step
 * the world at 60 frames per second. Start already runs a routine up to its first real wait, so
 * entries of frame 0 come from there and later resumes from World::Step. A routine can co_await
 * another one; it goes on, or gets the exception, at that point.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineRunner.h"

namespace {

constexpr double kFrame = 1.0 / 60;

using engine::NextFrame;
using engine::Routine;
using engine::WaitForRealSeconds;
using engine::WaitForSeconds;
using engine::WaitUntil;

// Gives 0 before the first step; code that runs during step n sees n.
uint64_t Frame(engine::World& world) {
    return world.GetTime().FrameCount();
}

// Records the frame twice, inside Start and after the wait, so a wait that does not suspend gives
// the same number twice.
Routine WaitThenRecord(engine::World& world, double seconds, std::vector<uint64_t>& frames) {
    frames.push_back(Frame(world));
    co_await WaitForSeconds{seconds};
    frames.push_back(Frame(world));
}

TEST(Routine, WaitForSecondsResumesInTheFrameItsGameTimeIsReached) {
    struct Case {
        double seconds;
        uint64_t resumeFrame;
    };
    // 0 and negative waits do not suspend: the routine finishes inside Start.
    const Case cases[] = {{1.0, 60}, {0.5, 30}, {kFrame, 1}, {0.0, 0}, {-1.0, 0}};
    // A fresh world starts at frame 0: 1.0 s is 60 steps of 1/60 s, and a wait of one kFrame ends
    // in frame 1.
    for (const Case& c : cases) {
        engine::World world;
        auto& runner = world.Service<engine::RoutineRunner>();
        std::vector<uint64_t> frames;
        const engine::RoutineHandle handle = runner.Start(WaitThenRecord(world, c.seconds, frames));
        // The bound of 120 ends the loop even if the routine does not finish.
        for (int i = 0; i < 120 && handle.IsRunning(); ++i)
            world.Step(kFrame);
        EXPECT_EQ(frames, (std::vector<uint64_t>{0, c.resumeFrame})) << c.seconds << " s";
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST(Routine, TimeScaleZeroHoldsGameTimeWaitsButNotRealTimeWaits) {
    engine::World world;
    auto& runner = world.Service<engine::RoutineRunner>();
    bool gameDone = false;
    bool realDone = false;
    // The captures live in the lambda object, not in the coroutine frame, so the lambda is kept in
    // a variable while the routine runs.
    auto game = [&]() -> Routine {
        co_await WaitForSeconds{0.5};
        gameDone = true;
    };
    auto real = [&]() -> Routine {
        co_await WaitForRealSeconds{0.5};
        realDone = true;
    };
    runner.Start(game());
    runner.Start(real());
    world.GetTime().SetTimeScale(0);
    for (int i = 0; i < 60; ++i)
        world.Step(kFrame);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
    world.GetTime().SetTimeScale(1);
    // 29 / 60 s is about 0.483 s, just short of the wait; the step after the loop brings 30 / 60
    // s.
    for (int i = 0; i < 29; ++i)
        world.Step(kFrame);
    EXPECT_FALSE(gameDone);
    world.Step(kFrame);
    EXPECT_TRUE(gameDone);
}

TEST(Routine, WaitUntilChecksOncePerFrameAndSkipsTheWaitWhenAlreadyTrue) {
    engine::World world;
    auto& runner = world.Service<engine::RoutineRunner>();
    int checks = 0;
    bool flag = false;
    std::vector<std::string> log;
    auto routine = [&]() -> Routine {
        // The comma counts the check and then yields true, so the routine goes on without
        // suspending, still in frame 0.
        co_await WaitUntil{[&] { return ++checks, true; }};
        log.push_back("ready at once, frame " + std::to_string(Frame(world)));
        co_await WaitUntil{[&] { return ++checks, flag; }};
        log.push_back("flag seen, frame " + std::to_string(Frame(world)));
    };
    runner.Start(routine());
    EXPECT_EQ(log, (std::vector<std::string>{"ready at once, frame 0"}));
    world.Step(kFrame);
    world.Step(kFrame);
    // Set between steps 2 and 3, so the check of frame 3 is the first to see it.
    flag = true;
    world.Step(kFrame);
    EXPECT_EQ(log.back(), "flag seen, frame 3");
    EXPECT_EQ(checks, 5);  // 1 + (start, frames 1, 2, 3)
}

TEST(Routine, FirstPartRunsInsideStartAndNextFrameResumesOneFrameLater) {
    engine::World world;
    auto& runner = world.Service<engine::RoutineRunner>();
    std::vector<std::string> log;
    // name is taken by value: the coroutine frame keeps its own copy after the argument is gone.
    auto routine = [&](std::string name) -> Routine {
        log.push_back(name + " start " + std::to_string(Frame(world)));
        co_await NextFrame{};
        log.push_back(name + " next " + std::to_string(Frame(world)));
        co_await NextFrame{};
        log.push_back(name + " end " + std::to_string(Frame(world)));
    };
    runner.Start(routine("a"));
    log.push_back("after start");
    world.Step(kFrame);
    // Started between steps 1 and 2, so b logs frame 1 at its start and first resumes in frame 2,
    // after a, which was started earlier.
    runner.Start(routine("b"));
    world.Step(kFrame);
    world.Step(kFrame);
    const std::vector<std::string> expected{"a start 0", "after start", "a next 1", "b start 1",
                                            "a end 2",   "b next 2",    "b end 3"};
    EXPECT_EQ(log, expected);
}

TEST(Routine, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    engine::World world;
    auto& runner = world.Service<engine::RoutineRunner>();
    std::vector<std::string> log;
    auto inner = [&](int depth) -> Routine {
        log.push_back("inner " + std::to_string(depth) + " begins " + std::to_string(Frame(world)));
        co_await WaitForSeconds{2 * kFrame};
        log.push_back("inner " + std::to_string(depth) + " ends " + std::to_string(Frame(world)));
    };
    auto middle = [&]() -> Routine {
        co_await inner(2);
        // inner 2 ends in frame 2, so this wait ends in frame 3; outer then goes on and starts
        // inner 1 in that same frame, which ends two frames later, in 5.
        co_await NextFrame{};
        log.push_back("middle ends " + std::to_string(Frame(world)));
    };
    auto outer = [&]() -> Routine {
        co_await middle();
        log.push_back("outer after middle " + std::to_string(Frame(world)));
        co_await inner(1);
        log.push_back("outer ends " + std::to_string(Frame(world)));
    };
    const auto handle = runner.Start(outer());
    for (int i = 0; i < 10; ++i)
        world.Step(kFrame);
    const std::vector<std::string> expected{"inner 2 begins 0",     "inner 2 ends 2",   "middle ends 3",
                                            "outer after middle 3", "inner 1 begins 3", "inner 1 ends 5",
                                            "outer ends 5"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, ExceptionOfANestedRoutineReachesTheOuterOneAndAnUncaughtOneEndsTheRoutineWithAnError) {
    engine::MemoryLogSink sink;
    engine::World world;
    auto& runner = world.Service<engine::RoutineRunner>();
    std::vector<std::string> log;
    auto failing = [&]() -> Routine {
        co_await NextFrame{};
        // Thrown during step 1 and raised again at the co_await that waits for this routine.
        throw std::runtime_error("inner failure");
    };
    auto catching = [&]() -> Routine {
        try {
            co_await failing();
        } catch (const std::exception& e) {
            log.push_back(std::string("caught ") + e.what());
        }
        co_await NextFrame{};
        log.push_back("catching goes on");
    };
    auto uncaught = [&]() -> Routine {
        co_await failing();
        log.push_back("never");
    };
    const auto a = runner.Start(catching());
    const auto b = runner.Start(uncaught());
    for (int i = 0; i < 3; ++i)
        world.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"caught inner failure", "catching goes on"}));
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Error, "A routine ended with an exception: inner failure"));
    // Only the uncaught exception is logged; the caught one leaves no error.
    EXPECT_EQ(sink.Count(engine::LogLevel::Error), 1u);
}

TEST(Routine, ThrowingWaitConditionEndsOnlyThatRoutine) {
    engine::MemoryLogSink sink;
    engine::World world;
    auto& runner = world.Service<engine::RoutineRunner>();
    bool fail = false;
    int otherFrames = 0;
    auto watcher = [&]() -> Routine {
        // The condition is false inside Start, so the routine suspends; it throws when frame 2
        // checks it again.
        co_await WaitUntil{[&]() -> bool {
            if (fail)
                throw std::logic_error("broken condition");
            return false;
        }};
    };
    auto counter = [&]() -> Routine {
        while (true) {
            co_await NextFrame{};
            ++otherFrames;
        }
    };
    const auto w = runner.Start(watcher());
    const auto c = runner.Start(counter());
    world.Step(kFrame);
    fail = true;
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_FALSE(w.IsRunning());
    EXPECT_TRUE(c.IsRunning());
    // The counter also ran in frame 2, in which the watcher threw: 3 steps, 3 counts.
    EXPECT_EQ(otherFrames, 3);
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Error, "broken condition"));
}

}  // namespace
