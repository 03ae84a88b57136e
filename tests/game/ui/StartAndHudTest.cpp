/*
 * Checks the start screen, its shop button and tutorial steps, and the HUD shown during play,
 * using simulated taps and stepped frames. ScreenFixture loads a game at a given level; tests that
 * care about the tutorial set its step next, and only then run to the start screen, which reads
 * it. From there a tap or StartPlaying moves on to Play, where the HUD can be looked up. The last
 * test checks that a tap belongs either to a button or to the bottle.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/events/FloatGameEvent.h"
#include "game/manager/GameSetting.h"
#include "game/ui/InGameUI.h"
#include "game/ui/SkinUI.h"
#include "game/ui/StartUI.h"
#include "game/ui/TutorialUI.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using Upright::GameSetting;
using Upright::GameState;
using Upright::InGameUI;
using Upright::StartUI;
using Upright::Testing::ScreenFixture;

TEST(StartUI, ATapOnTheStartScreenPlaysWithTheFirstJumpAndTheHudComesUp) {
    ScreenFixture f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    // Gives the bottle time to settle, as the height read below is the base for measuring the
    // jump.
    f.harness.StepFrames(60);
    ASSERT_NE(f.Shown<StartUI>(), nullptr);
    EXPECT_EQ(f.Shown<InGameUI>(), nullptr);
    const float restingY = f.bottle->GetTransform().Position().y;
    // One tap has to do two things, start play and make the first jump, so the jump count must end
    // at exactly 1.
    f.TapAt({360, 640});
    EXPECT_EQ(f.game->GetGameState(), GameState::Play);
    EXPECT_EQ(f.Shown<StartUI>(), nullptr) << "closed on Play";
    EXPECT_NE(f.Shown<InGameUI>(), nullptr);
    f.harness.StepFrames(10);
    EXPECT_GT(f.bottle->GetTransform().Position().y, restingY + 0.1f) << "the first jump, and only one";
    EXPECT_EQ(f.bottle->CountJump(), 1);
}

struct TutorialCase {
    int level;
    int stepBefore;
    bool shopShown;
    int stepAfter;
    bool tutorialShown;
};

class StartTutorial : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(StartTutorial, TheShopButtonAndTheStepFollowTheLevel) {
    const TutorialCase c = GetParam();
    ScreenFixture f(c.level);
    ASSERT_TRUE(f.loaded);
    // Must come before the start screen runs, which may change the step and decides whether a
    // tutorial shows.
    GameSetting::SetTutorialStep(c.stepBefore);
    ASSERT_TRUE(f.RunUntilStartScreen());
    StartUI* start = f.Shown<StartUI>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->SkinButton()->Owner().ActiveSelf(), c.shopShown);
    EXPECT_EQ(GameSetting::TutorialStep(), c.stepAfter);
    EXPECT_EQ(f.Shown<Upright::TutorialUI>() != nullptr, c.tutorialShown);
    EXPECT_EQ(start->IsShowTutorialUI(), c.tutorialShown);
}

// The shop button is hidden at levels 0 to 2 and shown at 3 and 5. At level 5 a step of 7 is taken
// back to 5 and its tutorial shows, while a step of 4 stays as it is and shows none.
INSTANTIATE_TEST_SUITE_P(
    Levels, StartTutorial,
    ::testing::Values(TutorialCase{0, 0, false, 0, true}, TutorialCase{1, 1, false, 1, false},
                      TutorialCase{2, 1, false, 1, false}, TutorialCase{3, 3, true, 3, true},
                      TutorialCase{3, 1, true, 1, false}, TutorialCase{5, 7, true, 5, true},
                      TutorialCase{5, 4, true, 4, false}));

TEST(StartUI, TheShopButtonMovesTheTutorialOnAndTheBadgeFollowsTheCoins) {
    ScreenFixture f(3);
    ASSERT_TRUE(f.loaded);
    GameSetting::SetTutorialStep(2);
    ASSERT_TRUE(f.RunUntilStartScreen());
    StartUI* start = f.Shown<StartUI>();
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->NotifyObject()->ActiveSelf()) << "no coins yet";
    // The two amounts sit on either side of the limit: 1000 shows the badge and 999 hides it.
    // ChangeCoin is given the new total here, not an amount to add.
    f.Save().ChangeCoin(1000);
    EXPECT_TRUE(start->NotifyObject()->ActiveSelf()) << "a random unlock is affordable";
    f.Save().ChangeCoin(999);
    EXPECT_FALSE(start->NotifyObject()->ActiveSelf());

    f.harness.AdvanceSeconds(0.5);  // the tutorial's pointer settles on the button before it takes a tap
    ASSERT_TRUE(f.Press(start->SkinButton()));
    EXPECT_EQ(GameSetting::TutorialStep(), 3);
    EXPECT_NE(f.Shown<Upright::SkinUI>(), nullptr) << "the shop is up";
    EXPECT_TRUE(start->IsShowSkinUI());
    EXPECT_EQ(f.game->GetGameState(), GameState::Start) << "the shop button is not the tap that starts";
}

TEST(InGameUI, ShowsBothLevelNumbersAndHoldsTheBarInItsRange) {
    ScreenFixture f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    f.StartPlaying();
    InGameUI* hud = f.Shown<InGameUI>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->CurrentLevelText()->GetText(), "1");
    EXPECT_EQ(hud->NextLevelText()->GetText(), "2");
    auto progress = f.harness.Cache().Load<Upright::FloatGameEvent>("events/level_progress").Value();
    // Progress outside 0 to 1 is held at the nearer end, so 1.5 gives 1 and -0.2 gives 0, while
    // 0.25 passes through unchanged. That last value also moves the bar off 0, so the reset on the
    // next show can be seen.
    progress->RaiseEvent(1.5f);
    EXPECT_EQ(hud->LevelProcess(), 1.0f);
    progress->RaiseEvent(-0.2f);
    EXPECT_EQ(hud->LevelProcess(), 0.0f);
    progress->RaiseEvent(0.25f);
    EXPECT_EQ(hud->LevelProcess(), 0.25f);
    hud->OnUiShow();
    EXPECT_EQ(hud->LevelProcess(), 0.0f) << "each show starts the bar at 0";
}

TEST(InGameUI, ShowsTheFinishMultiplierFromTheFirstJumpWhenItIsMoreThanOne) {
    struct Case {
        int level;
        bool shown;
        const char* text;
    };
    for (const Case c : {Case{2, true, "x2"}, Case{3, true, "x3"}, Case{4, false, ""}}) {
        ScreenFixture f(c.level);
        ASSERT_TRUE(f.loaded);
        ASSERT_TRUE(f.RunUntilStartScreen());
        // A real tap, because the multiplier appears with the first jump.
        f.TapAt({360, 640});
        InGameUI* hud = f.Shown<InGameUI>();
        ASSERT_NE(hud, nullptr);
        // The text object must exist at level 4 too; there it is only inactive, and its text is
        // not compared.
        ASSERT_NE(hud->FinishBonusText(), nullptr);
        EXPECT_EQ(hud->FinishBonusText()->Owner().ActiveInHierarchy(), c.shown) << "level " << c.level;
        if (c.shown) {
            EXPECT_EQ(hud->FinishBonusText()->GetText(), c.text);
            // Read with the next level's number, wherever the bar is placed: right under its circle.
            auto& ui = f.harness.GetWorld().Service<engine::UiSystem>();
            const auto bonus = ui.ScreenRect(hud->FinishBonusText()->Owner());
            const auto next = ui.ScreenRect(hud->NextLevelText()->Owner());
            // Either rectangle may be empty, so both are checked before they are read.
            ASSERT_TRUE(bonus && next);
            EXPECT_NEAR(bonus->Center().x, next->Center().x, 1.0f);
            // Screen rectangles count y up from the bottom edge.
            EXPECT_LT(bonus->Center().y, next->min.y) << "below the circle";
            // With the number's lower edge at 100, the multiplier's centre has to lie between 40
            // and 100.
            EXPECT_GT(bonus->Center().y, next->min.y - 60.0f) << "and close to it";
        }
    }
}

TEST(Screens, ATapOnAButtonInPlayNeverMakesTheBottleJump) {
    ScreenFixture f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    f.harness.StepFrames(60);
    f.StartPlaying();
    ASSERT_TRUE(f.RunUntilLanded());
    // A button on the HUD's layer, as the main screen's are.
    engine::SceneObject& parent = f.Shown<InGameUI>()->Owner();
    engine::SceneObject& object = f.harness.GetWorld().CreateObject("Probe", &parent);
    object.AddComponent<engine::RectTransform>().SetSizeDelta({200, 200});
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    // Taken once the bottle has landed and compared as a difference, so jumps made while starting
    // play do not matter.
    const int jumps = f.bottle->CountJump();
    ASSERT_TRUE(f.Press(&button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.bottle->CountJump(), jumps) << "the tap was the button's";
    // This tap must miss the 200 by 200 button. The one extra jump proves the bottle was able to
    // jump, so the unchanged count before it was the button's doing.
    f.TapAt({360, 200});
    EXPECT_EQ(f.bottle->CountJump(), jumps + 1) << "a tap beside it is the bottle's";
}

}  // namespace
