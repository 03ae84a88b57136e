/*
 * Plays the animators of a fixture scene in fixed frames and checks poses, state changes and the
 * order of events. Calls to receivers and to listeners land in one shared list, so a single
 * comparison covers what was raised and in which order. SetUp registers the component types before
 * it loads the scene that uses them. The door goes from "open" to a looping "spin", while "Menu"
 * and "Curtain" cover unscaled time and replay on enable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/render/AnimationEventReceiver.h"
#include "engine/render/Animator.h"
#include "engine/render/RegisterRenderTypes.h"

namespace render_test {
namespace {

using engine::Vec3;

// Global because the spies are created by the scene load, where a test cannot hand them a list.
// SetUp empties it.
std::vector<std::string> g_calls;

class EventSpy : public engine::Component, public engine::AnimationEventReceiver {
  public:
    void OnAnimationEvent(const std::string& function, int intParameter) override {
        g_calls.push_back("receiver " + function + " " + std::to_string(intParameter));
    }
};

// For unit quaternions this is 0 for equal rotations and 1 for rotations half a turn apart. The
// absolute value is needed because q and -q are the same rotation.
float RotationDistance(engine::Quat a, engine::Quat b) {
    return 1.0f - std::abs(glm::dot(a, b));
}

class AnimatorTest : public ::testing::Test {
  protected:
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/engine/render/fixtures"};
    engine::Animator* door = nullptr;
    engine::Transform* doorTransform = nullptr;

    void SetUp() override {
        g_calls.clear();
        engine::RegisterRenderTypes(h.Registry());
        h.Registry().RegisterComponent<EventSpy>("EventSpy");
        // An eighth of a second is exact in binary, so times add up without rounding and many
        // poses can be compared for equality.
        h.SetFrameTime(0.125);
        auto scene = h.Load("scenes/animated");
        ASSERT_TRUE(scene) << scene.Error();
        door = h.GetWorld().FindObject("Door")->GetComponent<engine::Animator>();
        doorTransform = &door->GetTransform();
        door->AddStateEndListener([](const std::string& state) { g_calls.push_back("listener " + state); });
    }
};

TEST_F(AnimatorTest, DefaultStateRunsOnGameTimeAndItsEndEventReachesReceiversThenListenersThenTheNextState) {
    EXPECT_EQ(door->CurrentState(), "open");
    // Four frames are 0.5 s, half of "open": y has gone from 0 to 1 on its way to 2.
    h.StepFrames(4);
    EXPECT_EQ(doorTransform->LocalPosition(), Vec3(1, 1, 0));
    EXPECT_TRUE(g_calls.empty());

    h.StepFrames(4);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"receiver Opened 4", "listener open"}));
    EXPECT_EQ(door->CurrentState(), "spin");
    // Eight frames end "open" exactly at 1 s, so the next state starts with no time carried over.
    EXPECT_EQ(door->StateTime(), 0.0f);
    // The chained state moves rotation and scale only: the position keeps the end of "open".
    EXPECT_EQ(doorTransform->LocalPosition(), Vec3(1, 2, 0));
}

TEST_F(AnimatorTest, LoopingStateRaisesItsEventEveryCycleAndInterpolatesEulerAngles) {
    h.StepFrames(8);  // "open" is over
    g_calls.clear();
    // A cycle of "spin" lasts 0.5 s, so one frame is a quarter of it and the scale is 1.5. The
    // second frame reaches the middle, with half a turn and a scale of 2.
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(doorTransform->LocalScale().x, 1.5f);
    h.StepFrames(1);
    EXPECT_LT(RotationDistance(doorTransform->LocalRotation(), engine::EulerToQuat(Vec3(0, 0, 180))), 1e-6f);
    EXPECT_EQ(doorTransform->LocalScale(), Vec3(2.0f));

    h.StepFrames(10);  // 0.25 s + 1.25 s: three ends in all
    const std::vector<std::string> cycle{"receiver Turned 0", "listener spin"};
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{cycle[0], cycle[1], cycle[0], cycle[1], cycle[0], cycle[1]}));
    EXPECT_EQ(door->CurrentState(), "spin");
    EXPECT_FALSE(door->IsFinished());
}

TEST_F(AnimatorTest, PlayRestartsAtOnceAndAnUnknownStateChangesNothing) {
    h.StepFrames(4);
    // Play sets the pose of the first key itself, without waiting for a step: y drops from 1 to 0.
    door->Play("open");
    EXPECT_EQ(door->StateTime(), 0.0f);
    EXPECT_EQ(doorTransform->LocalPosition(), Vec3(1, 0, 0));

    door->Play("pop");
    EXPECT_EQ(doorTransform->LocalScale(), Vec3(3.0f));
    h.StepFrames(2);
    EXPECT_TRUE(door->IsFinished());
    // "open" was cut off twice by Play, and neither time raised its end event.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"listener pop"}));  // no event authored: listeners only
    // With no state to follow, a finished one stays current however long time goes on.
    h.StepFrames(4);
    EXPECT_EQ(door->CurrentState(), "pop");

    engine::MemoryLogSink log;
    door->Play("fly");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Animator on 'Door': no state named 'fly'"));
    EXPECT_EQ(door->CurrentState(), "pop");
    EXPECT_TRUE(door->IsFinished());
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileGameTimeStandsStill) {
    auto* menu = h.GetWorld().FindObject("Menu")->GetComponent<engine::Animator>();
    EXPECT_EQ(menu->CurrentState(), "");
    menu->Play("slide");
    // Game time stops, so the door stands still while the menu still advances by two frames.
    h.GetWorld().GetTime().SetTimeScale(0.0);
    h.StepFrames(2);
    EXPECT_EQ(menu->GetTransform().LocalPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(door->StateTime(), 0.0f);
}

TEST_F(AnimatorTest, ReplayOnEnableStartsTheDefaultStateAgainEachTimeTheObjectIsShown) {
    engine::SceneObject* curtain = h.GetWorld().FindObject("Curtain");
    auto* animator = curtain->GetComponent<engine::Animator>();
    h.StepFrames(4);
    EXPECT_TRUE(animator->IsFinished());
    EXPECT_EQ(curtain->GetTransform().LocalPosition(), Vec3(0, 0, 0));
    const float doorTime = door->StateTime();

    // No frame is stepped between hiding and showing, so a change in pose or time comes from the
    // enabling alone.
    curtain->SetActive(false);
    door->Owner().SetActive(false);
    curtain->SetActive(true);
    door->Owner().SetActive(true);
    EXPECT_FALSE(animator->IsFinished());
    EXPECT_EQ(animator->StateTime(), 0.0f);
    EXPECT_EQ(curtain->GetTransform().LocalPosition(), Vec3(0, 4, 0)) << "back at the first key at once";
    EXPECT_EQ(door->StateTime(), doorTime) << "an animator without the option goes on where it was";
    EXPECT_EQ(door->CurrentState(), "open");
}

}  // namespace
}  // namespace render_test
