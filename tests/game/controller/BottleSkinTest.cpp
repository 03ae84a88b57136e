/*
 * Checks which skin and trail the bottle shows, what of that choice is saved, and how the preview
 * jump and the fireplace smoke behave around it. A test that needs a saved choice writes it with
 * SaveSelection before LoadLab, because the bottle reads the save when it is created. After that
 * the tests act on the bottle and read the result back from the scene objects, the rigid body and
 * the save file. The save folder is shared static state of SaveManager, so the fixture points it
 * at a folder per test and gives it up again afterwards.
 */
#include <filesystem>
#include <string>

#include "engine/core/MemoryLogSink.h"
#include "tests/game/controller/BottleFixture.h"

namespace bottle_test {
namespace {

using MorvaneSdk::GameTool::SaveData::GameData;
using MorvaneSdk::GameTool::SaveData::SaveManager;

// Each test keeps its save file in a folder of its own.
class BottleSkinTest : public BottleTest {
  protected:
    std::filesystem::path folder;

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("upright-bottle-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left a save here. It has to go first, or the test
        // without a saved choice would start with one.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SaveManager::SetDataFolder(folder);
    }
    void TearDown() override {
        // The setting outlives the fixture, so it is reset before the folder is deleted; otherwise
        // later tests in the same process would still point at this test's folder.
        SaveManager::SetDataFolder({});
        std::filesystem::remove_all(folder);
    }

    // Call it before LoadLab if the bottle is to start with these ids. The ids are not checked
    // here, which lets tests save ones the bottle does not have. A failed assertion leaves this
    // helper only, and the calling test runs on.
    void SaveSelection(int body, int trail) {
        GameData data;
        data.PlayerBodyID = body;
        data.PlayerTrailID = trail;
        ASSERT_TRUE(SaveManager::SaveGameDataToFile(data));
    }
    // Lists the active children in child order, each followed by a space: "Skin0 " therefore means
    // exactly one is on, while two would read "Skin0 Skin1 ". It looks at each child's own flag,
    // so the answer is the same when the holder itself is hidden.
    std::string Shown(const char* holder) {
        std::string shown;
        for (engine::SceneObject* child : Child(holder).Children())
            if (child->ActiveSelf())
                shown += child->Name() + " ";
        return shown;
    }
    // What the bottle itself shows: moved, turned and moving, to see a re-placement.
    void Disturb() {
        rig->SetPosition(Vec3(4, 6, 0));
        rig->SetRotation(engine::EulerToQuat(Vec3(0, 0, 75)));
        rig->SetVelocity(Vec3(2, 3, 0));
    }
};

TEST_F(BottleSkinTest, WithoutASavedChoiceTheFirstSkinAndTrailAreShown) {
    LoadLab();
    EXPECT_EQ(Shown("BodyHolder"), "Skin0 ");
    EXPECT_EQ(Shown("TrailHolder"), "Trail0 ");
    // Half of 0.4 less 0.1 gives 0.1 for skin 0. Skin 1 is 0.6 wide in the same sum and gives 0.2,
    // so the two skins can be told apart by the probe.
    EXPECT_FLOAT_EQ(bottle->RaycastRadius(), 0.5f * 0.4f - 0.1f);
}

TEST_F(BottleSkinTest, TheSavedSkinAndTrailAreShownWhenTheBottleIsCreated) {
    SaveSelection(1, 1);
    LoadLab();
    EXPECT_EQ(Shown("BodyHolder"), "Skin1 ");
    EXPECT_EQ(Shown("TrailHolder"), "Trail1 ");
    EXPECT_FLOAT_EQ(bottle->RaycastRadius(), 0.5f * 0.6f - 0.1f);
}

TEST_F(BottleSkinTest, AnotherSkinIsShownSavedSizesTheProbeAndReplacesTheBottleWhateverTheState) {
    LoadLab();
    game->ChangeGameState(GameState::Play);
    Disturb();
    bottle->ChangeBottleBody(1);
    EXPECT_EQ(Shown("BodyHolder"), "Skin1 ");
    EXPECT_EQ(SaveManager::LoadGameDataFromFile().PlayerBodyID, 1);
    EXPECT_FLOAT_EQ(bottle->RaycastRadius(), 0.5f * 0.6f - 0.1f);
    ExpectVec(rig->Position(), Vec3(0, 3, 0));
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: 1 means upright whichever sign comes back.
    EXPECT_NEAR(std::abs(glm::dot(rig->Rotation(), engine::kIdentityRotation)), 1.0f, 1e-6f);
    ExpectVec(rig->Velocity(), Vec3(0.0f));
}

TEST_F(BottleSkinTest, TheSkinAlreadyShownChangesNothing) {
    LoadLab();
    // With any file from loading out of the way, a file found below could only have been written
    // by ChangeBottleBody.
    std::filesystem::remove(SaveManager::SaveFilePath());
    Disturb();
    bottle->ChangeBottleBody(0);
    EXPECT_FALSE(std::filesystem::exists(SaveManager::SaveFilePath())) << "nothing saved";
    ExpectVec(rig->Position(), Vec3(4, 6, 0));
}

TEST_F(BottleSkinTest, AnIdWithNoSkinOrTrailIsRefusedAndTheShownOnesStay) {
    LoadLab();
    engine::MemoryLogSink log;
    // One id below the range, the first one past the two that exist, and one far beyond.
    for (int id : {-1, 2, 99}) {
        bottle->ChangeBottleBody(id);
        bottle->ChangeBottleTrail(id, false);
    }
    // Three ids with two calls each, one error per refused call.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6u);
    EXPECT_EQ(Shown("BodyHolder"), "Skin0 ");
    EXPECT_EQ(Shown("TrailHolder"), "Trail0 ");
    EXPECT_EQ(SaveManager::LoadGameDataFromFile().PlayerBodyID, 0);
}

TEST_F(BottleSkinTest, ASavedSkinOutsideTheBottleFallsBackToTheFirstWhichIsSavedAndLands) {
    // Only the skin is out of range. The saved trail 1 is valid and must survive the correction of
    // the skin.
    SaveSelection(42, 1);
    engine::MemoryLogSink log;
    LoadLab();

    EXPECT_EQ(Shown("BodyHolder"), "Skin0 ");
    EXPECT_EQ(Shown("TrailHolder"), "Trail1 ");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "the saved skin 42 is not one of the bottle's 2; skin 0 is shown and saved instead"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    const GameData saved = SaveManager::LoadGameDataFromFile();
    EXPECT_EQ(saved.PlayerBodyID, 0);
    EXPECT_EQ(saved.PlayerTrailID, 1);
    // With a body it comes to rest on the block below it instead of falling through everything.
    h.StepFrames(120);
    EXPECT_NEAR(rig->Position().y, kRestHeight, 0.05f);
}

TEST_F(BottleSkinTest, ASavedTrailOutsideTheBottleFallsBackToTheFirstWhichIsSaved) {
    // The reverse case: the skin is valid and must be kept while the negative trail id is
    // replaced.
    SaveSelection(1, -3);
    engine::MemoryLogSink log;
    LoadLab();

    EXPECT_EQ(Shown("BodyHolder"), "Skin1 ");
    EXPECT_EQ(Shown("TrailHolder"), "Trail0 ");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "the saved trail -3 is not one of the bottle's 2; trail 0 is shown and saved instead"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    const GameData saved = SaveManager::LoadGameDataFromFile();
    EXPECT_EQ(saved.PlayerBodyID, 1);
    EXPECT_EQ(saved.PlayerTrailID, 0);
}

TEST_F(BottleSkinTest, ThePreviewJumpRunsForTheShownTrailTooButOncePerFlight) {
    LoadLab();
    game->ChangeGameState(GameState::Start);  // the shop is open before play
    // Placed a thousandth above its resting height, the bottle settles within the few frames
    // below, so the jump starts from the block.
    bottle->ResetBottle(Vec3(0, kRestHeight + 0.001f, 0));
    h.StepFrames(3);

    // Trail 0 is already the shown one, so this jump cannot depend on the trail changing.
    bottle->ChangeBottleTrail(0, true);
    ExpectVec(rig->Velocity(), Vec3(0, 5, 0));
    EXPECT_TRUE(bottle->RotationTween().IsActive());
    h.StepFrames(6);
    // Gravity has changed the velocity by now. A second launch would set it back to (0, 5, 0), so
    // exact equality with this value shows that the flight was left alone even though the trail
    // did switch.
    const Vec3 inFlight = rig->Velocity();
    bottle->ChangeBottleTrail(1, true);
    EXPECT_EQ(Shown("TrailHolder"), "Trail1 ");
    EXPECT_EQ(rig->Velocity(), inFlight) << "a preview is already under way";

    ASSERT_TRUE(h.RunUntil([&] { return !bottle->IsJumpInSelectedTrail(); }, 120)) << "back on the block";
    bottle->ChangeBottleTrail(1, true);
    ExpectVec(rig->Velocity(), Vec3(0, 5, 0));
}

TEST_F(BottleSkinTest, HidingTheTrailKeepsItSelected) {
    LoadLab();
    bottle->ChangeBottleTrail(1, false);
    // The holder is switched off, not the trail inside it, which is why the index and the child's
    // own flag outlast the hiding.
    bottle->ShowTrail(false);
    EXPECT_FALSE(Child("TrailHolder").ActiveSelf());
    EXPECT_EQ(bottle->CurrentTrailIndex(), 1);
    bottle->ShowTrail(true);
    EXPECT_TRUE(Child("TrailHolder").ActiveSelf());
    EXPECT_EQ(Shown("TrailHolder"), "Trail1 ");
}

TEST_F(BottleSkinTest, AFireplaceJumpDuringTheSmokeRestartsItsTimer) {
    LoadLab();
    // The box stands far from where the bottle hovers, so no physical contact happens; the tests
    // hand the contact to the bottle themselves.
    engine::SceneObject& fire = StaticBox("Fire", Vec3(-20, 0, 0), Vec3(1, 1, 1), "Fireplace");
    engine::SceneObject& smoke = Child("EffectSmoke");
    HoverInPlay(Vec3(0, 40, 0));
    // The contact has to come before JumpStart, since it marks the coming jump as one off a
    // fireplace, and that jump is what shows the smoke.
    auto fireplaceJump = [&] {
        bottle->OnContactBegin(ContactWith(fire));
        bottle->RessetRigibodyTOJump();
        bottle->JumpStart();
    };
    fireplaceJump();
    EXPECT_TRUE(smoke.ActiveSelf());
    h.AdvanceSeconds(0.6);
    fireplaceJump();
    h.AdvanceSeconds(0.6);
    EXPECT_TRUE(smoke.ActiveSelf()) << "1.2 s after the first jump, 0.6 s after the second";
    // Now 1.1 s after the second jump. The smoke was still on at 0.6 s and is off here, so its
    // time runs from the latest jump.
    h.AdvanceSeconds(0.5);
    EXPECT_FALSE(smoke.ActiveSelf());
}

TEST_F(BottleSkinTest, PlacingTheBottleStopsTheSmokeTimerButLeavesTheSmoke) {
    LoadLab();
    engine::SceneObject& fire = StaticBox("Fire", Vec3(-20, 0, 0), Vec3(1, 1, 1), "Fireplace");
    HoverInPlay(Vec3(0, 40, 0));
    bottle->OnContactBegin(ContactWith(fire));
    bottle->JumpStart();
    bottle->ResetBottle(Vec3(0, 40, 0));
    EXPECT_FALSE(bottle->IsTriggerFireplace());
    // Longer than the 1.1 s after which the smoke is gone in the test above, so a timer still
    // running would have hidden it by now.
    h.AdvanceSeconds(1.5);
    EXPECT_TRUE(Child("EffectSmoke").ActiveSelf());
}

TEST_F(BottleSkinTest, TheNewSkinEffectIsShown) {
    LoadLab();
    bottle->PlayEffectNewBody();
    EXPECT_TRUE(Child("EffectChangeBody").ActiveSelf());
}

}  // namespace
}  // namespace bottle_test
