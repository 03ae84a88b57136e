/*
 * Taps, launches and pushes the bottle in mid-air and reads back its velocity, rotation and jump
 * count. Most tests start from HoverInPlay, which sets the game to Play and resets the bottle, and
 * then send fingers through the input service frame by frame. Times are chosen around the 0.2 s
 * cooldown and the 0.5 s flip, so changing either in the prefab shifts what these tests exercise.
 * Parameterised suites carry their cases as functions that act on the fixture.
 */
#include <cmath>
#include <functional>

#include "engine/core/MemoryLogSink.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/controller/BottleFixture.h"

namespace bottle_test {
namespace {

using engine::ForceMode;
using engine::RigidBodyConstraints;

// The velocities worked out from the test bottle's values; they must change together with its
// prefab.
const Vec3 kJump1(3, 6, 0);
const Vec3 kJump2(4, 4, 0);

class BottleJumpTest : public BottleTest {
  public:
    void SetUp() override { LoadLab(); }

    // Degrees about z as the engine's Euler conversion gives them, so the value can wrap during a
    // flip; TurnUntil sums it across the wrap.
    float ZReading() const { return engine::QuatToEuler(rig->Rotation()).z; }
};

TEST_F(BottleJumpTest, TwoTapsWithinTheCooldownMakeOneJumpAndUseUpBothTaps) {
    HoverInPlay();
    Tap();
    EXPECT_FLOAT_EQ(rig->Velocity().x, kJump1.x);
    Tap();  // 2 frames later: inside the 0.2 s cooldown
    EXPECT_EQ(bottle->CountJump(), 2);
    EXPECT_FLOAT_EQ(rig->Velocity().x, kJump1.x) << "the tap in the cooldown did not move the bottle";

    // With the 0.2 s cooldown over, the used-up count is the one thing left to hold back the third
    // tap.
    h.AdvanceSeconds(0.3);
    Tap();
    EXPECT_EQ(bottle->CountJump(), 2);
    EXPECT_FLOAT_EQ(rig->Velocity().x, kJump1.x) << "no jump is left until the bottle lands";
}

TEST_F(BottleJumpTest, ASecondTapAfterTheCooldownIsTheDoubleJumpAndAThirdDoesNothing) {
    HoverInPlay();
    // PressAndStep, not Tap, so the velocity is read on the jump's own frame. Tap runs one more
    // frame, in which gravity may already have changed y; x is not affected by that.
    PressAndStep();
    ExpectVec(rig->Velocity(), kJump1);
    EXPECT_EQ(PlayingClip(), "audio/jump1");
    Input().ReleaseFinger(0);

    h.AdvanceSeconds(0.25);
    PressAndStep();
    ExpectVec(rig->Velocity(), kJump2);
    EXPECT_EQ(PlayingClip(), "audio/jump2");
    EXPECT_EQ(BottleSource().Time(), 0.0) << "the double jump's sound cut off the first one";
    Input().ReleaseFinger(0);

    h.AdvanceSeconds(0.25);
    // Taken just before the third tap: a jump would set y back to 4, while a bottle left alone has
    // a lower y one frame later.
    const Vec3 before = rig->Velocity();
    PressAndStep();
    EXPECT_EQ(bottle->CountJump(), 2);
    EXPECT_FLOAT_EQ(rig->Velocity().x, before.x);
    EXPECT_LT(rig->Velocity().y, before.y) << "still falling on its old arc";
}

TEST_F(BottleJumpTest, ATapOnAButtonClicksItAndNeverMakesTheBottleJump) {
    engine::World& world = h.GetWorld();
    world.Service<engine::UiSystem>();
    engine::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& object = world.CreateObject("Settings", &canvas);
    object.AddComponent<engine::RectTransform>().SetSizeDelta({200, 100});  // centred: x 260..460
    object.AddComponent<engine::Image>();
    int clicks = 0;
    object.AddComponent<engine::Button>().OnClick().AddListener([&] { ++clicks; });
    HoverInPlay();

    Tap({360.0f, 640.0f});
    // Extra frames, so that a count of 0 means the tap was refused and not merely still to be
    // handled.
    h.StepFrames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bottle->CountJump(), 0);
    EXPECT_LE(rig->Velocity().y, 0.0f);

    // Same x as the button but 340 away in y, and the button is 100 high. This shows that the
    // bottle does answer taps here, so the 0 above was the button's doing.
    Tap({360.0f, 300.0f});  // beside the button: the game's
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bottle->CountJump(), 1);
}

// One way of tapping that must not start a jump; the name becomes the ending of the test's name,
// so it has to be unique and made of letters and digits.
struct IgnoredTap {
    const char* name;
    std::function<void(BottleJumpTest&)> tap;
};

// Built on the jump fixture, so that the cases, which take a BottleJumpTest, can be handed the
// running test.
class BottleIgnoredTapTest : public BottleJumpTest, public ::testing::WithParamInterface<IgnoredTap> {};

TEST_P(BottleIgnoredTapTest, DoesNotJump) {
    // Play comes first; a case that needs another state sets it afterwards, or this call would
    // overwrite it.
    HoverInPlay();
    GetParam().tap(*this);
    EXPECT_EQ(bottle->CountJump(), 0);
    // A jump would have set x to 3 and y to 6; at rest or falling, x stays 0 and y is not above 0.
    EXPECT_EQ(rig->Velocity().x, 0.0f);
    EXPECT_LE(rig->Velocity().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Taps, BottleIgnoredTapTest,
                         ::testing::Values(IgnoredTap{"OverTheInterface",
                                                      [](BottleJumpTest& t) {
                                                          // Stands in for real interface elements: any point
                                                          // above y = 1000 counts as interface, so the tap at
                                                          // 1100 is not the game's.
                                                          t.Input().SetUiHitTest(
                                                              [](engine::Vec2 p) { return p.y > 1000.0f; });
                                                          t.Tap({200.0f, 1100.0f});
                                                      }},
                                           IgnoredTap{"BegunBeforePlay",
                                                      [](BottleJumpTest& t) {
                                                          // The finger goes down in Start and is held into
                                                          // Play. A jump needs a finger that begins in Play,
                                                          // so the five frames of holding must not count as a
                                                          // tap.
                                                          t.game->ChangeGameState(GameState::Start);
                                                          t.PressAndStep();
                                                          t.game->ChangeGameState(GameState::Play);
                                                          t.h.StepFrames(5);  // the finger is still down
                                                      }},
                                           IgnoredTap{"InStart",
                                                      [](BottleJumpTest& t) {
                                                          t.game->ChangeGameState(GameState::Start);
                                                          t.Tap();
                                                      }},
                                           IgnoredTap{"InLose",
                                                      [](BottleJumpTest& t) {
                                                          t.game->ChangeGameState(GameState::Lose);
                                                          t.Tap();
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A motion given to the hovering bottle just before it jumps.
struct Motion {
    const char* name;
    std::function<void(BottleJumpTest&)> give;
};

class BottleJumpVelocityTest : public BottleJumpTest, public ::testing::WithParamInterface<Motion> {};

// The jump sets the velocity instead of adding to it. For the falling case, adding would give
// about -7.3 + 6 = -1.3 upwards, and the jump would fail to lift the bottle; expected is the full
// 6.
TEST_P(BottleJumpVelocityTest, AJumpReplacesWhateverTheUnitMassBottleWasDoing) {
    HoverInPlay();
    GetParam().give(*this);
    // Two frames last 1/30 s, longer than a physics step of 1/50 s, so at least one step has acted
    // on the motion before the jump.
    h.StepFrames(2);
    ASSERT_NE(rig->Velocity(), Vec3(0.0f));
    PressAndStep();
    EXPECT_FLOAT_EQ(rig->Velocity().x, kJump1.x);
    EXPECT_FLOAT_EQ(rig->Velocity().y, kJump1.y);
    EXPECT_FLOAT_EQ(rig->Velocity().z, kJump1.z);
    ExpectVec(rig->AngularVelocity(), Vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Motions, BottleJumpVelocityTest,
    ::testing::Values(Motion{"Falling", [](BottleJumpTest& t) { t.rig->SetVelocity(Vec3(0, -7.3f, 0)); }},
                      Motion{"PushedByAFan",
                             [](BottleJumpTest& t) {
                                 // Works because HoverInPlay has set Play; outside it the push is
                                 // ignored. With unit mass the impulse equals the change in
                                 // velocity.
                                 t.bottle->AddForceToBottle(Vec3(6.1f, 2.7f, 0), ForceMode::Impulse);
                             }},
                      Motion{"Spinning",
                             [](BottleJumpTest& t) {
                                 t.rig->SetVelocity(Vec3(-1.9f, 0.4f, 0));
                                 t.rig->SetAngularVelocity(Vec3(0, 0, 5));
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

// Sums the frame-to-frame change of the body's z reading, each taken the short way round.
float TurnUntil(BottleJumpTest& t, const std::function<float()>& reading, const std::function<bool()>& done) {
    float turned = 0.0f;
    float last = reading();
    // Gives up after 120 frames, so a turn that does not finish fails the caller's check instead
    // of hanging the test.
    for (int frame = 0; frame < 120 && !done(); ++frame) {
        t.h.StepFrames(1);
        const float now = reading();
        // From 10 to 350 the raw difference is 340, which becomes -20. This holds while a frame
        // turns less than 180 degrees; a flip of 360 in 0.5 s turns 12 a frame.
        turned += std::remainder(now - last, 360.0f);
        last = now;
    }
    return turned;
}

TEST_F(BottleJumpTest, ADoubleJumpMidFlipTurnsOnFromItsReadingToMinus360AndEndsUpright) {
    HoverInPlay(Vec3(0, 40, 0));  // nothing to touch during both flips
    Tap();
    // The flip turns downwards from 360 at 720 degrees a second, so it drops below 200 after about
    // 0.22 s. That is past the 0.2 s cooldown, and the next tap is accepted.
    ASSERT_TRUE(h.RunUntil([&] { return ZReading() < 200.0f && ZReading() > 90.0f; }, 60));
    const float reading = ZReading();

    PressAndStep();
    const float turned = TurnUntil(
        *this, [&] { return ZReading(); }, [&] { return !bottle->RotationTween().IsActive(); });
    // The second flip runs from the reading itself down to -360: from 190 it turns 550 degrees,
    // more than a full turn.
    EXPECT_NEAR(turned, -(360.0f + reading), 0.5f);
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(rig->Rotation(), engine::kIdentityRotation)), 1.0f, 1e-6f);
    ExpectVec(rig->AngularVelocity(), Vec3(0.0f));
}

TEST_F(BottleJumpTest, AfterAToasterLaunchExactlyOneMoreTapIsAccepted) {
    // In place before the launch to catch its log line; the fixture's console level of errors does
    // not keep Info lines from it.
    engine::MemoryLogSink log;
    HoverInPlay();
    bottle->TriggerToasterToJump();
    ExpectVec(rig->Velocity(), kJump1);
    EXPECT_EQ(bottle->CountJump(), 1);
    EXPECT_FALSE(bottle->IsGround());
    EXPECT_EQ(PlayingClip(), "audio/jump1");
    // |(3, 6, 0)| twice, in the shortest form of a float, with nothing between them.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Forece: 6.7082046.708204"));

    h.AdvanceSeconds(0.25);
    Tap();
    // The launch counted as the first jump, so this tap gives the second jump's 4 and not 3.
    EXPECT_FLOAT_EQ(rig->Velocity().x, kJump2.x);
    h.AdvanceSeconds(0.25);
    Tap();
    EXPECT_EQ(bottle->CountJump(), 2);
    EXPECT_FLOAT_EQ(rig->Velocity().x, kJump2.x);
}

TEST_F(BottleJumpTest, TheToasterStraightensTheBottleInsteadOfFlippingIt) {
    HoverInPlay(Vec3(0, 40, 0));
    rig->SetRotation(engine::EulerToQuat(Vec3(0, 0, 30)));
    bottle->TriggerToasterToJump();
    const float turned = TurnUntil(
        *this, [&] { return engine::QuatToEuler(rig->Rotation()).z; },
        [&] { return !bottle->RotationTween().IsActive(); });
    // From a 30 degree tilt straight back to upright; a flip would have added a full turn.
    EXPECT_NEAR(turned, -30.0f, 0.5f);
}

class BottleForceTest : public BottleJumpTest, public ::testing::WithParamInterface<GameState> {};

TEST_P(BottleForceTest, AddForceToBottleActsOnlyInPlay) {
    bottle->ResetBottle(Vec3(0, 3, 0));
    game->ChangeGameState(GetParam());
    // Comes after the state change, because entering Ready freezes the bottle. Released, the body
    // can take a push, so a velocity that stays the same is due to the game state.
    bottle->FrezeeRigibodyBottle(false);
    const Vec3 before = rig->Velocity();
    bottle->AddForceToBottle(Vec3(5, 0, 0), ForceMode::VelocityChange);
    EXPECT_FLOAT_EQ(rig->Velocity().x, before.x + (GetParam() == GameState::Play ? 5.0f : 0.0f));
}

INSTANTIATE_TEST_SUITE_P(States, BottleForceTest,
                         ::testing::Values(GameState::Ready, GameState::Start, GameState::Play,
                                           GameState::Win, GameState::Lose));

TEST_F(BottleJumpTest, AFrozenBottleStaysPutAndAResetBodyFallsWithoutTheExtraGravity) {
    game->ChangeGameState(GameState::Ready);  // places the bottle at (0, 3, 0) and freezes it
    ASSERT_TRUE(bottle->IsFrezee());
    h.AdvanceSeconds(1.0);
    ExpectVec(rig->Position(), Vec3(0, 3, 0));

    bottle->ResetBottle(Vec3(0, 3, 0));
    EXPECT_FALSE(rig->IsKinematic());
    // The reset frees the body but leaves the bottle's own frozen flag set, and while it is set
    // the extra gravity is not added.
    EXPECT_TRUE(bottle->IsFrezee());
    h.AdvanceSeconds(0.4);
    // Body gravity alone: -9.81 m/s² (the extra gravity would double it).
    EXPECT_NEAR(rig->Velocity().y, -9.81f * 0.4f, 0.25f);
}

TEST_F(BottleJumpTest, TheShopLockChangesOnlyTheXPositionConstraint) {
    // The comparison below relies on the prefab not locking x itself, since unlocking must lead
    // back to exactly this value.
    const RigidBodyConstraints authored = rig->Constraints();
    bottle->ShopFreezePosXBottle(true);
    EXPECT_EQ(rig->Constraints(), authored | RigidBodyConstraints::FreezePositionX);
    bottle->ShopFreezePosXBottle(false);
    EXPECT_EQ(rig->Constraints(), authored);
}

TEST_F(BottleJumpTest, AJumpLeavesTheMovingPlatformItRodeOn) {
    engine::SceneObject& platform = StaticBox("Platform", Vec3(20, 0, 0), Vec3(2, 0.5f, 2));
    HoverInPlay(Vec3(20, 3, 0));
    bottle->SetFollow(&platform.GetTransform());
    // Makes sure there is a parent to leave, so the null after the tap is the jump's work.
    ASSERT_EQ(bottle->Owner().Parent(), &platform);
    Tap();
    EXPECT_EQ(bottle->Owner().Parent(), nullptr);
}

}  // namespace
}  // namespace bottle_test
