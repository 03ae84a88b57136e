/*
 * Runs the tutorial overlay inside a running game and checks which step item it shows, where its
 * hole lies and which touches get past it. The tutorial step lives in GameSetting, outside the
 * screen, so tests write it before the start screen or the overlay appears and read it back after
 * a press. Tutorial stops at the start screen, while Lesson plays on into the double-jump pause. A
 * fixture that does not get that far leaves its screen pointer null, which is why tests assert on
 * the pointer before using it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/CameraView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/manager/GameSetting.h"
#include "game/ui/InGameUI.h"
#include "game/ui/ShowUI.h"
#include "game/ui/StartUI.h"
#include "game/ui/TransitionUI.h"
#include "game/ui/TutorialUI.h"
#include "game/ui/WinUI.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using MorvaneSdk::UI::UITypeName;
using Upright::GameSetting;
using Upright::GameState;
using Upright::InGameUI;
using Upright::ShowUIAs;
using Upright::StartUI;
using Upright::TransitionUI;
using Upright::TutorialUI;
using Upright::WinUI;
using Upright::Testing::ScreenFixture;

// The shipped game on its start screen with the tutorial at a given step.
struct Tutorial : ScreenFixture {
    // The step is written before the run to the start screen, so the overlay that comes up with
    // that screen already sees it. A failed load or a start screen that never comes leaves start
    // null.
    Tutorial(int level, int step) : ScreenFixture(level) {
        if (!loaded)
            return;
        GameSetting::SetTutorialStep(step);
        if (RunUntilStartScreen())
            start = Shown<StartUI>();
    }
    engine::UiSystem& Ui() { return harness.GetWorld().Service<engine::UiSystem>(); }
    TutorialUI* Screen() { return Shown<TutorialUI>(); }
    // The name of the step item on show ("Step3"), or "" when none is.
    std::string ShownItem() {
        // No overlay and an overlay without an item both give "", so a test that must tell them
        // apart checks Screen() as well.
        TutorialUI* screen = Screen();
        const Upright::TutorialItemUI* item = screen ? screen->ShownItem() : nullptr;
        return item ? item->Owner().Name() : "";
    }
    StartUI* start = nullptr;
};

TEST(TutorialUI, TheFirstRunShowsTheFirstJumpHintWithoutAHoleAndTheFirstTapStartsTheLevel) {
    Tutorial f(0, 0);
    ASSERT_NE(f.start, nullptr);
    ASSERT_NE(f.Screen(), nullptr);
    EXPECT_EQ(f.ShownItem(), "Step0");
    EXPECT_FALSE(f.Screen()->IsTouchFilterShown()) << "the start screen under it keeps its tap";
    // With no touch filter up, this tap reaches the start screen under the overlay and starts the
    // level.
    f.TapAt({360, 640});
    EXPECT_EQ(f.game->GetGameState(), GameState::Play);
    EXPECT_EQ(f.Screen(), nullptr) << "the first tap closes the overlay";
}

TEST(TutorialUI, TheShopPointerLetsTouchesThroughItsHoleOnlyOnceTheHoleHasSettledOnTheButton) {
    Tutorial f(3, 2);
    ASSERT_NE(f.start, nullptr);
    TutorialUI* screen = f.Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(f.ShownItem(), "Step2");
    EXPECT_TRUE(screen->IsTouchFilterShown());
    // The filter is up but has no target yet, so even a touch on the framed button is blocked.
    EXPECT_EQ(screen->TouchFilter()->Target(), nullptr) << "settling: no touch passes yet";
    EXPECT_EQ(screen->ShownItem()->Target(), &f.start->SkinButton()->Owner());

    // Press succeeds here although the step stays at 2, so its result does not show that the
    // button acted. The step has to be checked separately.
    ASSERT_TRUE(f.Press(f.start->SkinButton()));
    EXPECT_EQ(GameSetting::TutorialStep(), 2) << "a tap while the hole settles is swallowed";
    // Half a second lets the hole finish moving and shrinking. Measured earlier, its rectangle
    // would not match the button yet.
    f.harness.AdvanceSeconds(0.5);
    EXPECT_EQ(screen->TouchFilter()->Target(), screen->ShownItem()->UnMask());
    const auto hole = f.Ui().ScreenRect(screen->ShownItem()->UnMask()->Owner());
    const auto button = f.Ui().ScreenRect(f.start->SkinButton()->Owner());
    ASSERT_TRUE(hole && button);
    EXPECT_NEAR(hole->Center().x, button->Center().x, 0.5f);
    EXPECT_NEAR(hole->Center().y, button->Center().y, 0.5f);
    // The two bounds hold the hole's width strictly between 1 and 1.5 times the button's: for a
    // button 200 wide, between 200 and 300.
    EXPECT_GT(hole->Size().x, button->Size().x) << "the hole frames its button";
    EXPECT_LT(hole->Size().x, button->Size().x * 1.5f) << "and has shrunk onto it";

    // The same kind of tap starts the level when no filter is up, so staying in Start shows that
    // the overlay took it.
    f.TapAt({360, 900});
    EXPECT_EQ(f.game->GetGameState(), GameState::Start) << "outside the hole the overlay takes the touch";
    // This repeats the press that was swallowed above. What differs is that the filter now has the
    // hole as its target, and the step moves from 2 to 3.
    ASSERT_TRUE(f.Press(f.start->SkinButton()));
    EXPECT_EQ(GameSetting::TutorialStep(), 3) << "the button under the hole is pressed";
}

TEST(TutorialUI, ASecondShowHidesTheItemOfTheStepBeforeAndTheNextLoadShowsTheNewStep) {
    Tutorial f(3, 3);
    ASSERT_NE(f.start, nullptr);
    engine::SceneObject* button = &f.start->SkinButton()->Owner();
    TutorialUI* screen = ShowUIAs<TutorialUI>(UITypeName::Tutorial);
    ASSERT_NE(screen, nullptr);
    // Showing the screen does not choose a target here: LoadTutorial is given the object to frame
    // and brings up the item for the current step.
    screen->LoadTutorial(button);
    EXPECT_EQ(f.ShownItem(), "Step3");
    GameSetting::SetTutorialStep(4);
    // The same object comes back, so an item left active from the last show would still be visible
    // unless the new show hides it.
    ASSERT_EQ(ShowUIAs<TutorialUI>(UITypeName::Tutorial), screen) << "one instance, shown again";
    EXPECT_EQ(f.ShownItem(), "") << "item 3 goes with the new show";
    screen->LoadTutorial(button);
    EXPECT_EQ(f.ShownItem(), "Step4");
    EXPECT_NE(screen->ShownControl(), nullptr) << "step 4 can be left on the overlay";
}

// The shop hides the trail tab's lock as the step that points at it begins: a hidden control is
// framed where it would show.
TEST(TutorialUI, AHiddenTargetIsFramedWhereItWouldShow) {
    Tutorial f(3, 3);
    ASSERT_NE(f.start, nullptr);
    // NotifyObject hands out a const pointer, and the test has to switch the object on and off
    // itself.
    auto* badge = const_cast<engine::SceneObject*>(f.start->NotifyObject());
    ASSERT_NE(badge, nullptr);
    // The badge is switched on for one frame to measure where it is laid out, then hidden again
    // before the overlay is asked to frame it. The measured rectangle is the reference for the
    // hole.
    badge->SetActive(true);
    f.harness.StepFrames(1);
    const auto shown = f.Ui().ScreenRect(*badge);
    ASSERT_TRUE(shown);
    badge->SetActive(false);

    TutorialUI* screen = ShowUIAs<TutorialUI>(UITypeName::Tutorial);
    ASSERT_NE(screen, nullptr);
    screen->LoadTutorial(badge);
    f.harness.AdvanceSeconds(0.5);
    const auto hole = f.Ui().ScreenRect(screen->ShownItem()->UnMask()->Owner());
    ASSERT_TRUE(hole);
    EXPECT_NEAR(hole->Center().x, shown->Center().x, 0.5f);
    EXPECT_NEAR(hole->Center().y, shown->Center().y, 0.5f);
    EXPECT_GT(hole->Size().x, shown->Size().x);
}

// One row gives a starting step and what must hold after the two completion calls, each made from
// that same starting step.
struct ControlCase {
    int step;
    int stepAfterFreeCoins;    // the free-coins step's control
    int stepAfterTryTrail;     // the trial trail step's control
    bool completedAfterTrail;  // the tutorial is over
};

class TutorialControls : public ::testing::TestWithParam<ControlCase> {};

// Both completion calls are made at each listed step, so a row checks the call that should act as
// well as the one that should be ignored.
TEST_P(TutorialControls, TheStepControlsActOnlyAtTheirOwnStep) {
    const ControlCase c = GetParam();
    Tutorial f(3, c.step);
    ASSERT_NE(f.start, nullptr);
    // Written again just before the show, so the row starts from its own step whatever happened on
    // the way to the start screen.
    GameSetting::SetTutorialStep(c.step);
    TutorialUI* screen = ShowUIAs<TutorialUI>(UITypeName::Tutorial);
    ASSERT_NE(screen, nullptr);
    screen->TutorialWatchAdsRewardCoinCompleted();
    EXPECT_EQ(GameSetting::TutorialStep(), c.stepAfterFreeCoins);
    // Comparing two booleans checks both directions: the screen closes at its own step and stays
    // up at the others.
    EXPECT_EQ(f.Screen() == nullptr, c.step == TutorialUI::kStepFreeCoins) << "closed when it acted";
    // The first call may have advanced the step and closed the screen, as from 4 to 5, so both are
    // put back before the second call.
    GameSetting::SetTutorialStep(c.step);
    screen = ShowUIAs<TutorialUI>(UITypeName::Tutorial);
    screen->TutorialWatchAdstryTrailCompleted();
    EXPECT_EQ(GameSetting::TutorialStep(), c.stepAfterTryTrail);
    EXPECT_EQ(GameSetting::TutorialCompleted(), c.completedAfterTrail);
    EXPECT_EQ(f.Screen() == nullptr, c.step == TutorialUI::kStepTryTrail);
}

// Step 4 goes to 5 on the free-coins call, is reset, and stays 4 on the trail call. Step 7 ignores
// the first call, then goes to 8 and completes the tutorial. Step 8 set directly does not count as
// completed, since its row expects false.
INSTANTIATE_TEST_SUITE_P(Steps, TutorialControls,
                         ::testing::Values(ControlCase{0, 0, 0, false}, ControlCase{3, 3, 3, false},
                                           ControlCase{4, 5, 4, false}, ControlCase{5, 5, 5, false},
                                           ControlCase{6, 6, 6, false}, ControlCase{7, 7, 8, true},
                                           ControlCase{8, 8, 8, false}));

TEST(TutorialUI, TheCoinRewardStepHasNoHoleAndItsClaimLoadsTheNextLevel) {
    ScreenFixture f(2);
    ASSERT_TRUE(f.loaded);
    GameSetting::SetTutorialStep(1);
    ASSERT_TRUE(f.RunUntilStartScreen());
    f.StartPlaying();
    f.game->ChangeGameState(GameState::Win);
    // The win screen comes up some time after the state change, so the clock has to run before it
    // is looked for.
    f.harness.AdvanceSeconds(2.1);
    WinUI* win = f.Shown<WinUI>();
    ASSERT_NE(win, nullptr);
    win->ChangeCoinEarn(25);
    ASSERT_TRUE(f.Press(win->ContinueButton()));
    // The 25 coins earned plus the tutorial's 1000 are paid on Continue, before the claim button
    // is pressed.
    EXPECT_EQ(f.Save().GameData().Coin, 1025);
    // The stored step is already 2 while the item on show is still Step1, so the stored step alone
    // does not tell what the player sees.
    EXPECT_EQ(GameSetting::TutorialStep(), 2);
    TutorialUI* screen = f.Shown<TutorialUI>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->ShownItem(), nullptr);
    EXPECT_EQ(screen->ShownItem()->Owner().Name(), "Step1");
    EXPECT_FALSE(screen->IsTouchFilterShown());
    EXPECT_EQ(f.Shown<TransitionUI>(), nullptr) << "the next level waits for the claim";

    ASSERT_TRUE(f.Press(screen->ShownControl()));
    EXPECT_EQ(screen->ShownItem(), nullptr);
    EXPECT_EQ(f.Shown<TutorialUI>(), screen) << "the screen stays up with nothing on it";
    EXPECT_NE(f.Shown<TransitionUI>(), nullptr) << "the next level loads";
    // Loading the next level makes the overlay that stayed up show the item for step 2, which was
    // stored back at the win.
    ASSERT_TRUE(f.RunUntilStartScreen(900));
    ASSERT_NE(screen->ShownItem(), nullptr);
    EXPECT_EQ(screen->ShownItem()->Owner().Name(), "Step2") << "level 3 points at the shop";
}

// The comparisons are strict, so rectangles that merely touch do not overlap: spans 0 to 10 and 10
// to 20 fail on 10 < 10.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Level 3 of the game (saved level 2) holds the lesson's area over its first double-jump gap: the
// bottle enters it in the jump from the second block.
struct Lesson : ScreenFixture {
    // Plays up to the pause in order: start screen, first tap to start the level, landing, then
    // the jump that enters the lesson's area. An early return leaves screen null.
    Lesson() : ScreenFixture(2) {
        if (!loaded)
            return;
        GameSetting::SetTutorialStep(1);
        if (!RunUntilStartScreen())
            return;
        harness.StepFrames(60);  // the bottle stands on its first block
        TapAt({360, 640});
        if (!RunUntilLanded())
            return;
        harness.StepFrames(10);
        Tap();
        // The wait is bounded and its result is not kept, so a lesson that never appears is caught
        // by the test's own check of IsDoubleJumpShown.
        harness.RunUntil(
            [&] {
                // This local hides the member of the same name. The member is set once the wait is
                // over.
                TutorialUI* screen = Shown<TutorialUI>();
                return screen && screen->IsDoubleJumpShown();
            },
            120);
        screen = Shown<TutorialUI>();
    }
    double TimeScale() { return harness.GetWorld().GetTime().TimeScale(); }
    TutorialUI* screen = nullptr;
};

TEST(TutorialUI, TheDoubleJumpLessonStopsTheGameWithTheBottleInTheHoleUntilItIsTapped) {
    Lesson f;
    ASSERT_NE(f.screen, nullptr);
    ASSERT_TRUE(f.screen->IsDoubleJumpShown());
    EXPECT_EQ(f.TimeScale(), 0.0);
    EXPECT_TRUE(f.screen->IsTouchFilterShown());
    EXPECT_EQ(f.bottle->CountJump(), 1);
    // Kept as the reference for two checks: the bottle must not move during the pause, and must be
    // higher after the answering tap.
    const engine::Vec3 frozen = f.bottle->GetTransform().Position();
    f.harness.StepFrames(30);
    EXPECT_EQ(f.bottle->GetTransform().Position(), frozen) << "the game stands still";

    engine::UiSystem& ui = f.harness.GetWorld().Service<engine::UiSystem>();
    const engine::Vec2 size = ui.ScreenSize();
    // The bottle's world position is projected with the main camera and the UI's screen size, so
    // that it can be compared with the hole's screen rectangle.
    const engine::Vec2 onScreen =
        engine::CameraView::From(engine::CameraView::MainCameraState(f.harness.GetWorld()), size.x / size.y)
            .WorldToScreen(frozen, size);
    const auto hole = ui.ScreenRect(f.screen->ShownItem()->UnMask()->Owner());
    ASSERT_TRUE(hole);
    EXPECT_TRUE(hole->Contains(onScreen)) << "the bottle shows through the hole";
    // The allowed distance scales with the hole: for one 300 wide, the bottle must be less than 30
    // from the centre.
    EXPECT_LT(glm::length(hole->Center() - onScreen), 0.1f * hole->Size().x) << "near its middle";

    // Below the bottle, near the bottom edge: the top left corner is the cheat panel's hot-spot.
    f.TapAt({onScreen.x, 40.0f});
    EXPECT_EQ(f.TimeScale(), 0.0) << "a tap away from the bottle does not answer the lesson";
    EXPECT_EQ(f.bottle->CountJump(), 1) << "nor reaches the bottle";

    // One press does three things that are checked below: it restarts time, records the lesson as
    // done and makes the second jump.
    ASSERT_TRUE(f.Press(f.screen->ShownControl()));
    EXPECT_EQ(f.TimeScale(), 1.0);
    EXPECT_TRUE(GameSetting::TutorialDoubleJumpCompleted());
    EXPECT_EQ(f.bottle->CountJump(), 2) << "the lesson's tap is the double jump";
    EXPECT_FALSE(f.screen->IsDoubleJumpShown());
    EXPECT_FALSE(f.screen->IsTouchFilterShown());
    EXPECT_TRUE(f.screen->IsAfterDoubleJumpShown());
    // The jump is counted at once, but the bottle rises only as frames pass with time running
    // again.
    f.harness.StepFrames(5);
    EXPECT_GT(f.bottle->GetTransform().Position().y, frozen.y) << "and it carries the bottle up";
    const auto hint = ui.ScreenRect(*f.screen->AfterDoubleJumpHint());
    ASSERT_TRUE(hint);
    const InGameUI* hud = f.Shown<InGameUI>();
    ASSERT_NE(hud, nullptr);
    for (const engine::Text* text : {hud->CurrentLevelText(), hud->NextLevelText(), hud->FinishBonusText()}) {
        // A text without a screen rectangle cannot be covered, so it is skipped instead of failing
        // the test.
        const auto shown = ui.ScreenRect(text->Owner());
        if (shown)
            EXPECT_FALSE(Overlap(*hint, *shown)) << "the hint leaves the HUD's " << text->Owner().Name() << " clear";
    }

    f.game->ChangeGameState(GameState::Win);
    EXPECT_FALSE(f.screen->IsAfterDoubleJumpShown()) << "the hint goes with the win";
    EXPECT_EQ(f.Shown<TutorialUI>(), nullptr);
}

}  // namespace
