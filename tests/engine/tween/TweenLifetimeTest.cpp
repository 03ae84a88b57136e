/*
 * Covers how tweens end: by a kill with or without completion, by target, by destruction of the
 * object or world, and by an exception. Handles are kept after the tween has gone, because calls
 * on them must stay harmless. A kill without completion leaves the value where it is and the tween
 * not complete, whereas a kill with completion writes the end value and calls OnComplete. The
 * fixture tests step a world in frames of 1/60 s, and the last two tests manage their own world
 * because its lifetime is what they examine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace tween_lifetime_test {
namespace {

constexpr double kFrame = 1.0 / 60;

using engine::Tween;
using engine::Vec3;

// An empty component, needed only as a tween target that dies with its object.
class Probe : public engine::Component {};

class TweenLifetime : public ::testing::Test {
  protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }
    // Captures the variable by reference, so it must outlive the last frame in which the tween
    // runs.
    Tween To(float& value, float end, double seconds) {
        return tweens.To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, seconds);
    }

    engine::World world;
    engine::TweenManager& tweens = world.Service<engine::TweenManager>();
};

TEST_F(TweenLifetime, KillWithoutCompletingLeavesTheValueAndSkipsOnComplete) {
    float x = 0.0f;
    int completions = 0;
    Tween tween = To(x, 10.0f, 1.0).OnComplete([&] { ++completions; });
    Frames(30);
    tween.Kill();
    const float stopped = x;
    Frames(60);
    EXPECT_EQ(x, stopped);
    EXPECT_NEAR(stopped, 5.0f, 1e-4f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
    // IsComplete() tells the two endings apart: an inactive tween that was killed midway is not
    // complete.
    EXPECT_FALSE(tween.IsComplete());
}

TEST_F(TweenLifetime, KillWithCompletionJumpsToTheEndAndCallsOnCompleteOnce) {
    struct Case {
        double delay;  // a tween still in its delay reads its start value first
        bool relative;
        float end;
    };
    // In the second case half a second has passed of a five-second delay, so nothing has been
    // written yet. The kill must first read the start value 2 and then add the offset 10, giving
    // 12.
    for (const Case& c : {Case{0.0, false, 10.0f}, Case{5.0, true, 12.0f}}) {
        float x = 2.0f;
        int completions = 0;
        Tween tween =
            To(x, 10.0f, 1.0).SetDelay(c.delay).SetRelative(c.relative).OnComplete([&] { ++completions; });
        Frames(30);
        tween.Kill(true);
        EXPECT_EQ(x, c.end);
        // A second kill finds the tween already ended and must not call OnComplete again.
        tween.Kill(true);
        Frames(60);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(tween.IsComplete());
    }
}

TEST_F(TweenLifetime, CallbacksMayKillTheirOwnTweenOrOthers) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    int aUpdates = 0;
    int aCompletions = 0;
    int cCompletions = 0;
    Tween tb = To(b, 1.0f, 1.0);
    Tween tc = To(c, 1.0f, 1.0).OnComplete([&] { ++cCompletions; });
    // Declared before it is assigned so that its own callback can capture it by reference and kill
    // it.
    Tween ta;
    ta = To(a, 1.0f, 1.0)
             .OnUpdate([&] {
                 // On the third update the callback stops one tween midway, completes another and
                 // kills its own. The remaining frames show that none of them runs on: the update
                 // count stays at 3.
                 if (++aUpdates == 3) {
                     tb.Kill();
                     tc.Kill(true);
                     ta.Kill();
                 }
             })
             .OnComplete([&] { ++aCompletions; });
    Frames(10);
    EXPECT_EQ(aUpdates, 3);
    EXPECT_EQ(aCompletions, 0);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(cCompletions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenLifetime, OnCompleteMayStartTheNextTween) {
    float x = 0.0f;
    std::vector<float> ends;
    To(x, 1.0f, 0.5).OnComplete([&] {
        ends.push_back(x);
        // Started from inside the first tween's callback, while the manager is still processing
        // that tween. It reads its start value from x, which is 1 by then.
        To(x, 3.0f, 0.5).OnComplete([&] { ends.push_back(x); });
    });
    // Two tweens of 30 frames each, with one frame to spare.
    Frames(61);
    EXPECT_EQ(ends, (std::vector<float>{1.0f, 3.0f}));
}

TEST_F(TweenLifetime, KillByTargetEndsOnlyThatTargetsTweens) {
    auto& platform = world.CreateObject("platform");
    auto& other = world.CreateObject("other");
    engine::Transform& moving = platform.GetTransform();
    float value = 0.0f;
    int completions = 0;
    tweens.Move(moving, {10, 0, 0}, 1.0).OnComplete([&] { ++completions; });
    tweens.Scale(moving, {2, 2, 2}, 1.0);
    // This tween writes to a plain float; SetTarget ties it to the transform so that it is found
    // by the same pointer.
    Tween byPointer = To(value, 1.0f, 1.0).SetTarget(&moving);
    Tween untouched = tweens.Move(other.GetTransform(), {0, 5, 0}, 1.0);
    Frames(30);
    // The three are the move, the scale and the float tween; the move of the other object is left
    // running.
    EXPECT_EQ(tweens.KillByTarget(&moving), 3);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(moving.Position().x, 5.0f, 1e-4f);
    EXPECT_TRUE(untouched.IsActive());
    EXPECT_FALSE(byPointer.IsActive());

    tweens.Move(moving, {20, 0, 0}, 1.0).OnComplete([&] { ++completions; });
    // No frame has run since this tween was made, yet completing it must still reach the end
    // position.
    EXPECT_EQ(tweens.KillByTarget(&moving, true), 1);
    EXPECT_EQ(moving.Position(), Vec3(20, 0, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.KillByTarget(&moving), 0);
}

TEST_F(TweenLifetime, TweensOfADestroyedObjectAreKilledSilently) {
    auto& doomed = world.CreateObject("doomed");
    // Made a child of the doomed object, so it is destroyed along with its parent.
    auto& child = world.CreateObject("child", &doomed);
    auto& owner = world.CreateObject("owner").AddComponent<Probe>();
    float value = 0.0f;
    int completions = 0;
    Tween move = tweens.MoveLocal(child.GetTransform(), {1, 1, 1}, 1.0).OnComplete([&] { ++completions; });
    Tween rotate = tweens.RotateLocal(doomed.GetTransform(), {0, 90, 0}, 1.0);
    // The target is the component and not its object, yet destroying the object must end this
    // tween too.
    Tween owned = To(value, 1.0f, 1.0).SetTarget(&owner).OnComplete([&] { ++completions; });
    Frames(10);
    world.Destroy(doomed);
    world.Destroy(owner.Owner());
    Frames(1);  // destroyed at the end of this frame
    // The objects are gone by now, so this frame shows that the tweens no longer touch them. From
    // here the test uses handles only, as its references to the objects dangle.
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(rotate.IsActive());
    EXPECT_FALSE(owned.IsActive());
    EXPECT_FALSE(move.IsComplete());
    move.Kill(true);  // nothing left to write to: stays silent
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenLifetime, ThrowingAccessorOrCallbackKillsThatTweenWithAnError) {
    // Created before the tweens so that it receives the messages they log.
    engine::MemoryLogSink sink;
    float x = 0.0f;
    // The getter works and the setter throws, so the failure comes while the tween is running and
    // must not stop the other one.
    Tween failing = tweens.To<float>([] { return 0.0f; },
                                     [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 1.0);
    Tween survivor = To(x, 1.0f, 1.0);
    Frames(2);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_TRUE(survivor.IsActive());
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Error, "setter broke"));
    // A missing getter is refused at creation: the caller gets an inactive handle and a warning,
    // not an exception.
    EXPECT_FALSE(tweens
                     .To<float>(
                         nullptr, [](float) {}, 1.0f, 1.0)
                     .IsActive());
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Warning, "needs both a getter and a setter"));
}

TEST(TweenWorld, WorldDestroyedWithRunningTweensReleasesThemAndTheirHandlesStaySafe) {
    // Declared outside the block so that the handle outlives the world.
    Tween selfReferencing;
    {
        engine::World world;
        auto& object = world.CreateObject("o");
        // Endless loops guarantee that the tween is still running when the world is destroyed.
        selfReferencing = engine::Tweens::Move(object.GetTransform(), {1, 2, 3}, 1.0).SetLoops(-1);
        Tween copy = selfReferencing;
        selfReferencing.OnComplete([copy] { copy.IsActive(); });  // a cycle, broken at release
        world.Step(kFrame);
    }
    EXPECT_FALSE(selfReferencing.IsActive());
    selfReferencing.Kill(true);
    // Setters on a dead handle must still return something that can be chained.
    selfReferencing.SetEase(engine::Ease::InQuad).OnComplete([] {});
}

TEST(TweenWorld, FacadeWorksOnTheCurrentWorldAndReportsWhenThereIsNone) {
    engine::MemoryLogSink sink;
    float x = 0.0f;
    // With no world yet, the call logs an error and returns an inactive handle.
    EXPECT_FALSE(engine::Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0).IsActive());
    EXPECT_TRUE(sink.Contains(engine::LogLevel::Error, "no world"));

    // Constructing a world makes it the current one, which the calls below find without being
    // passed it.
    engine::World world;
    auto& object = world.CreateObject("o");
    engine::Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5);
    engine::Tweens::Scale(object.GetTransform(), {3, 3, 3}, 0.5);
    for (int i = 0; i < 30; ++i)
        world.Step(kFrame);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(object.GetTransform().LocalScale(), Vec3(3, 3, 3));
    engine::Tweens::Move(object.GetTransform(), {1, 0, 0}, 1.0);
    EXPECT_EQ(engine::Tweens::KillByTarget(&object.GetTransform()), 1);
}

}  // namespace
}  // namespace tween_lifetime_test
