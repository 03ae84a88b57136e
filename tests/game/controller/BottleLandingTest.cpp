/*
 * Brings the bottle into contact with blocks, walls, ledges and the floor and checks what counts
 * as a landing. In Play, a contact lands the bottle when the probe below it finds the touched
 * object; a landing re-arms the jumps and activates that object. The floor loses the game, a
 * book's side re-arms without activating, and outside Play a contact just ends a shop preview.
 * Some contacts come from real physics, others are handed straight to the bottle where the test
 * needs an exact moment.
 */
#include <string>

#include "engine/physics/ContactReceiver.h"
#include "tests/game/controller/BottleFixture.h"

namespace bottle_test {
namespace {

// Notes the first contact its object's collider makes.
class TouchSpy : public engine::Component, public engine::ContactReceiver {
  public:
    // Stays true once set, so a loop that looks once a frame cannot miss a short touch.
    bool touched = false;
    void OnContactBegin(const engine::Contact&) override { touched = true; }
};

class BottleLandingTest : public BottleTest {
  protected:
    void SetUp() override { LoadLab(); }

    // Reuses the box object if there is one, so asking again for the same object reads the same
    // state.
    Upright::BoxObject& Interactable(engine::SceneObject& object) {
        auto* found = object.GetComponent<Upright::BoxObject>();
        return found ? *found : object.AddComponent<Upright::BoxObject>();
    }
    // A running total, so tests that stand on the block first compare it with a count taken
    // beforehand.
    size_t Count(engine::VibrationKind kind) {
        return h.GetWorld().Service<engine::VibrationService>().Count(kind);
    }
};

TEST_F(BottleLandingTest, ALandingStopsTheBottleReArmsBothJumpsAndActivatesTheBlock) {
    HoverInPlay(Vec3(0, 4, 0));  // high enough for the flip to end before the bottle comes down
    PressAndStep();
    ASSERT_EQ(bottle->CountJump(), 1);
    // Without the sideways 3 the bottle comes down on the block. Falling from 4 to 0.5 under
    // doubled gravity takes about 0.6 s, longer than the 0.5 s flip.
    rig->SetVelocity(Vec3(0.0f));  // straight down from here
    ASSERT_TRUE(h.RunUntil([&] { return bottle->IsGround(); }, 120));
    EXPECT_EQ(bottle->CountJump(), 0);
    ExpectVec(rig->Velocity(), Vec3(0.0f));
    EXPECT_TRUE(Interactable(*block).IsActived());
    EXPECT_EQ(Count(engine::VibrationKind::Pop), 1u);
    EXPECT_EQ(game->GetGameState(), GameState::Play);
}

TEST_F(BottleLandingTest, TouchingTheFloorLosesEvenThoughTheProbeCountedItAsALanding) {
    // The bottle's lower end starts at -9.5, half a unit above the floor's top.
    HoverInPlay(Vec3(6, -9.0f, 0));  // over the floor, away from the block
    ASSERT_TRUE(h.RunUntil([&] { return game->GetGameState() == GameState::Lose; }, 120));
    EXPECT_TRUE(bottle->IsGround()) << "the probe ran first and found the floor";
    EXPECT_TRUE(rig->IsKinematic());
    EXPECT_TRUE(Child("EffectDie").ActiveSelf());
    EXPECT_FALSE(Child("BodyParent").ActiveSelf());
    EXPECT_EQ(PlayingClip(), "audio/die");
    EXPECT_EQ(Count(engine::VibrationKind::Peek), 1u);

    bottle->ResetBottle(Vec3(0, 3, 0));  // the death look lasts until the next placement
    EXPECT_FALSE(Child("EffectDie").ActiveSelf());
    EXPECT_TRUE(Child("BodyParent").ActiveSelf());
    EXPECT_FALSE(rig->IsKinematic());
}

// Whether touching the side of an object with this tag gives the jumps back.
struct SideContact {
    const char* tag;
    bool reArms;
};

class BottleSideContactTest : public BottleLandingTest, public ::testing::WithParamInterface<SideContact> {};

// Both taps used, the bottle flies into the side of a tall box while its flip is half done.
TEST_P(BottleSideContactTest, TheFirstContactStopsTheFlipAndOnlyABookSideReArms) {
    // The near face is at x = 1.4 - 0.5 = 0.9. At a speed of 3 the bottle's centre would get there
    // in 0.3 s, so the touch comes before the 0.5 s flip is over.
    engine::SceneObject& wall = StaticBox("Wall", Vec3(1.4f, 5, 0), Vec3(1, 20, 2), GetParam().tag);
    Upright::BoxObject& wallObject = Interactable(wall);
    HoverInPlay();
    Tap();
    // Falls inside the cooldown: it uses up the second jump without starting a new flip.
    Tap();
    ASSERT_EQ(bottle->CountJump(), 2);
    ASSERT_TRUE(h.RunUntil([&] { return !bottle->RotationTween().IsActive(); }, 60));
    // The dot product nears 1 when upright, in absolute value because a quaternion and its
    // negative are the same rotation.
    EXPECT_LT(std::abs(glm::dot(rig->Rotation(), engine::kIdentityRotation)), 0.99f)
        << "stopped mid-turn: physics has the rotation now";
    // An undisturbed flip would have ended at x = 3 x 0.5 = 1.5.
    EXPECT_LT(rig->Position().x, 1.0f) << "stopped by the wall's contact, not at the flip's end";

    EXPECT_EQ(bottle->IsGround(), GetParam().reArms);
    EXPECT_EQ(bottle->CountJump(), GetParam().reArms ? 0 : 2);
    EXPECT_FALSE(wallObject.IsActived()) << "the probe found nothing below";
}

INSTANTIATE_TEST_SUITE_P(Tags, BottleSideContactTest,
                         ::testing::Values(SideContact{"Book", true}, SideContact{"Untagged", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

struct Ledge {
    const char* name;
    float ledgeRight;  // x of the ledge's right edge; the bottle's centre is at x = 10, its skin 0.4 wide
    bool lands;
};

class BottleLedgeTest : public BottleLandingTest, public ::testing::WithParamInterface<Ledge> {};

// The bottle comes down on a ledge with a lower block beside it. The probe (radius 0.1) sees the
// ledge only when the ledge reaches under the bottle's centre; otherwise it finds the lower block.
TEST_P(BottleLedgeTest, TheProbeMustFindTheVeryObjectTheBottleTouches) {
    // The ledge spans from here to ledgeRight with its top at y = 0; the lower block begins at x =
    // 10 with its top at -0.3. The skin covers 9.8 to 10.2 and the probe 9.9 to 10.1. A ledge
    // ending at 9.85 therefore touches the skin but is missed by the probe.
    const float left = 8.0f;
    engine::SceneObject& ledge = StaticBox("Ledge", Vec3((left + GetParam().ledgeRight) / 2, -0.5f, 0),
                                           Vec3(GetParam().ledgeRight - left, 1, 2));
    engine::SceneObject& lower = StaticBox("Lower", Vec3(11, -0.8f, 0), Vec3(2, 1, 2));
    auto& spy = ledge.AddComponent<TouchSpy>();
    Upright::BoxObject& ledgeObject = Interactable(ledge);
    Upright::BoxObject& lowerObject = Interactable(lower);
    HoverInPlay(Vec3(10, 0.6f, 0));
    // Waits for the touch and not for IsGround, which stays false in the corner case.
    ASSERT_TRUE(h.RunUntil([&] { return spy.touched; }, 60));
    EXPECT_EQ(bottle->IsGround(), GetParam().lands);
    EXPECT_EQ(ledgeObject.IsActived(), GetParam().lands);
    EXPECT_FALSE(lowerObject.IsActived());
}

INSTANTIATE_TEST_SUITE_P(Ledges, BottleLedgeTest,
                         ::testing::Values(Ledge{"UnderTheCentre", 10.5f, true},
                                           Ledge{"UnderACornerOnly", 9.85f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BottleLandingTest, LandingsWithinATenthOfASecondVibrateOnce) {
    StandOnBlockInPlay();
    const size_t before = Count(engine::VibrationKind::Pop);
    // Three contacts at the same instant, as when several colliders touch at once, give one
    // vibration.
    for (int i = 0; i < 3; ++i)
        bottle->OnContactBegin(ContactWith(*block));
    EXPECT_EQ(Count(engine::VibrationKind::Pop), before + 1);
    h.AdvanceSeconds(0.05);
    bottle->OnContactBegin(ContactWith(*block));
    EXPECT_EQ(Count(engine::VibrationKind::Pop), before + 1);
    // About 0.12 s after the vibration but just 0.07 s after the silent contact: the quiet time
    // runs from the last vibration, and contacts in between do not prolong it.
    h.AdvanceSeconds(0.07);
    bottle->OnContactBegin(ContactWith(*block));
    EXPECT_EQ(Count(engine::VibrationKind::Pop), before + 2);
}

TEST_F(BottleLandingTest, AContinuingContactNeverLandsDuringTheCooldownAndLandsOnTheStepAfterIt) {
    StandOnBlockInPlay();
    ASSERT_TRUE(bottle->IsGround());
    rig->SetConstraints(engine::RigidBodyConstraints::FreezeAll);  // held on the block: the contact goes on
    Tap();
    ASSERT_FALSE(bottle->IsGround());
    // With the tap's two frames this makes about 0.18 s, still inside the 0.2 s cooldown; the next
    // wait passes it.
    h.AdvanceSeconds(0.15);
    EXPECT_FALSE(bottle->IsGround());
    EXPECT_TRUE(bottle->IsCheckJump());
    h.AdvanceSeconds(0.1);
    EXPECT_FALSE(bottle->IsCheckJump());
    // The held bottle never left the block, so no new contact began: the lasting one has to be
    // checked again once the cooldown ends.
    EXPECT_TRUE(bottle->IsGround());
}

TEST_F(BottleLandingTest, AContactOutsidePlayOnlyEndsAShopPreview) {
    game->ChangeGameState(GameState::Start);
    // Placed by hand, since HoverInPlay would set Play. The bottle's lower end is 0.7 above the
    // block.
    bottle->ResetBottle(Vec3(0, 1.2f, 0));
    // Starts the preview, whose flag stays set until the bottle touches something.
    bottle->ChangeBottleTrail(0, true);
    ASSERT_TRUE(bottle->IsJumpInSelectedTrail());
    ASSERT_TRUE(h.RunUntil([&] { return !bottle->IsJumpInSelectedTrail(); }, 120));
    EXPECT_FALSE(bottle->IsGround());
    EXPECT_FALSE(Interactable(*block).IsActived());
    EXPECT_EQ(game->GetGameState(), GameState::Start);
}

TEST_F(BottleLandingTest, AFireplaceContactMarksTheNextJump) {
    engine::SceneObject& fire = StaticBox("Fire", Vec3(-20, 0, 0), Vec3(1, 1, 1), "Fireplace");
    HoverInPlay();
    // Handed over directly, as the fire stands 20 away from the bottle.
    bottle->OnContactBegin(ContactWith(fire));
    EXPECT_TRUE(bottle->IsTriggerFireplace());
    Tap();
    // The jump uses the mark up, so one fireplace contact smokes one jump.
    EXPECT_FALSE(bottle->IsTriggerFireplace());
    EXPECT_TRUE(Child("EffectSmoke").ActiveSelf());
}

}  // namespace
}  // namespace bottle_test
