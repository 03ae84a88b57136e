/*
 * Checks how running routines are ended from outside and that their coroutine frames are freed. A
 * counting routine holds a sentinel whose destructor raises a counter; the tests start it on a
 * RoutineRunner, step the world, then stop it by handle, by owner or by destroying the world. The
 * frame counter shows how often a routine was resumed, and the sentinel counter whether its frame
 * is really gone or merely no longer resumed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/World.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/routines/Routines.h"

namespace routine_ownership_test {
namespace {

constexpr double kFrame = 1.0 / 60;

using engine::NextFrame;
using engine::Routine;

// Counts the frames a routine lives through; its destructor tells whether the frame was freed.
struct Sentinel {
    int* destroyed;
    ~Sentinel() { ++*destroyed; }
};

// Runs until it is stopped from outside. The coroutine frame keeps the references, so the counters
// must outlive the routine; the sentinel exists only once the body has begun to run.
Routine CountFrames(int& frames, int& destroyed) {
    Sentinel sentinel{&destroyed};
    while (true) {
        co_await NextFrame{};
        ++frames;
    }
}

class Probe : public engine::Component {};

TEST(RoutineOwnership, StopByHandleEndsTheRoutineAndFreesItsFrame) {
    engine::World world;
    auto& runner = world.Service<engine::RoutineRunner>();
    int frames = 0;
    int destroyed = 0;
    // Start runs the body to its first wait, so frames is still 0 here and the step below makes it
    // 1.
    const auto handle = runner.Start(CountFrames(frames, destroyed));
    world.Step(kFrame);
    EXPECT_TRUE(handle.IsRunning());
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    // Stop frees the suspended frame at once, without waiting for a step.
    EXPECT_EQ(destroyed, 1);
    world.Step(kFrame);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(runner.RunningCount(), 0u);
    handle.Stop();  // stopping twice is harmless
}

TEST(RoutineOwnership, ARoutineStoppingItselfOrAnotherRunsToItsNextWaitOnly) {
    engine::World world;
    auto& runner = world.Service<engine::RoutineRunner>();
    std::vector<std::string> log;
    // The stopper reads both handles by reference; they are filled before the first step, when it
    // uses them.
    engine::RoutineHandle self;
    engine::RoutineHandle victim;
    int victimFrames = 0;
    int victimDestroyed = 0;
    auto stopper = [&]() -> Routine {
        co_await NextFrame{};
        victim.Stop();
        // A running body is not cut off in the middle: the handle reports stopped at once, but the
        // code goes on to the next co_await and is not resumed from there.
        self.Stop();
        log.push_back("after stop, still " + std::string(self.IsRunning() ? "running" : "stopped"));
        co_await NextFrame{};
        log.push_back("never resumed");
    };
    victim = runner.Start(CountFrames(victimFrames, victimDestroyed));
    self = runner.Start(stopper());
    for (int i = 0; i < 3; ++i)
        world.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"after stop, still stopped"}));
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(victimFrames, 1);  // the victim ran before the stopper in frame 1
    EXPECT_EQ(victimDestroyed, 1);
}

TEST(RoutineOwnership, OwnerDestroyedOrDeactivatedStopsItsRoutinesBeforeTheNextResume) {
    enum class Change { DestroyComponent, DestroyObject, DeactivateObject, DeactivateParent };
    for (Change change : {Change::DestroyComponent, Change::DestroyObject, Change::DeactivateObject,
                          Change::DeactivateParent}) {
        engine::World world;
        auto& runner = world.Service<engine::RoutineRunner>();
        auto& parent = world.CreateObject("parent");
        auto& object = world.CreateObject("object", &parent);
        auto& owner = object.AddComponent<Probe>();
        int frames = 0;
        int destroyed = 0;
        const auto handle = runner.Start(CountFrames(frames, destroyed), &owner);
        world.Step(kFrame);
        switch (change) {
            case Change::DestroyComponent:
                world.Destroy(owner);
                break;
            case Change::DestroyObject:
                world.Destroy(object);
                break;
            case Change::DeactivateObject:
                object.SetActive(false);
                break;
            case Change::DeactivateParent:
                parent.SetActive(false);
                break;
        }
        world.Step(kFrame);  // destruction lands at this frame's end
        world.Step(kFrame);
        // After one counted frame, a destroyed owner lives to the end of the next step and lets
        // the routine count again, 1 + 1 = 2. Deactivation stops it before that resume, so it
        // stays at 1.
        const int framesAfterChange =
            change == Change::DestroyComponent || change == Change::DestroyObject ? 2 : 1;
        EXPECT_EQ(frames, framesAfterChange) << static_cast<int>(change);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(destroyed, 1);
        if (change == Change::DeactivateObject) {
            object.SetActive(true);  // a stopped routine does not come back
            world.Step(kFrame);
            EXPECT_EQ(frames, 1);
        }
    }
}

TEST(RoutineOwnership, StopAllStopsOnlyThatOwnersRoutines) {
    engine::World world;
    auto& runner = world.Service<engine::RoutineRunner>();
    auto& a = world.CreateObject("a").AddComponent<Probe>();
    auto& b = world.CreateObject("b").AddComponent<Probe>();
    int frames[3] = {};
    int destroyed = 0;
    const auto a1 = runner.Start(CountFrames(frames[0], destroyed), &a);
    const auto a2 = runner.Start(CountFrames(frames[1], destroyed), &a);
    const auto b1 = runner.Start(CountFrames(frames[2], destroyed), &b);
    // No step has run yet: StopAll must also reach routines that still wait for their first
    // resume.
    runner.StopAll(&a);
    EXPECT_FALSE(a1.IsRunning());
    EXPECT_FALSE(a2.IsRunning());
    EXPECT_TRUE(b1.IsRunning());
    EXPECT_EQ(runner.RunningCount(), 1u);
}

TEST(RoutineOwnership, InactiveOwnerOrEmptyRoutineStartsNothing) {
    engine::MemoryLogSink sink;
    engine::World world;
    auto& runner = world.Service<engine::RoutineRunner>();
    auto& object = world.CreateObject("sleeper");
    auto& owner = object.AddComponent<Probe>();
    object.SetActive(false);
    int frames = 0;
    int destroyed = 0;
    const auto handle = runner.Start(CountFrames(frames, destroyed), &owner);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(destroyed, 0);  // the body never ran
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Warning, "\"sleeper\" is inactive"));
    // A default-made Routine holds no coroutine, and its handle reports not running.
    EXPECT_FALSE(runner.Start(Routine{}).IsRunning());
}

TEST(RoutineOwnership, WorldDestroyedWithSuspendedRoutinesFreesTheirFrames) {
    int frames = 0;
    int destroyed = 0;
    engine::RoutineHandle handle;
    // The lambda and the counters are declared outside the block below, because the suspended
    // frames use them until the world frees those frames at its end.
    auto outer = [&]() -> Routine {
        Sentinel sentinel{&destroyed};
        co_await CountFrames(frames, destroyed);
    };
    {
        engine::World world;
        handle = world.Service<engine::RoutineRunner>().Start(outer());
        // One step leaves both routines suspended, the outer one at its co_await on the nested
        // one.
        world.Step(kFrame);
    }
    EXPECT_EQ(destroyed, 2);  // the outer frame and the nested one
    EXPECT_FALSE(handle.IsRunning());
    handle.Stop();  // the runner is gone; the handle stays safe
}

TEST(RoutineOwnership, FacadeUsesTheOwnersWorldOrTheCurrentOne) {
    engine::MemoryLogSink sink;
    int frames = 0;
    int destroyed = 0;
    // No world exists yet, so there is nothing to run on: the call logs an error and returns a
    // handle that is not running.
    EXPECT_FALSE(engine::Routines::Start(CountFrames(frames, destroyed)).IsRunning());
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Error, "no world"));

    engine::World world;
    auto& owner = world.CreateObject("o").AddComponent<Probe>();
    const auto owned = engine::Routines::Start(&owner, CountFrames(frames, destroyed));
    // No owner is given, so the current world, the one made above, takes the routine.
    const auto free = engine::Routines::Start(CountFrames(frames, destroyed));
    world.Step(kFrame);
    // Both routines add to the same counter, one each.
    EXPECT_EQ(frames, 2);
    engine::Routines::StopAll(&owner);
    EXPECT_FALSE(owned.IsRunning());
    engine::Routines::Stop(free);
    EXPECT_FALSE(free.IsRunning());
}

}  // namespace
}  // namespace routine_ownership_test
