/*
 * Checks the main screen on the running gameplay scene: its coin total, the settings panel with
 * its switches, and the restart button. Each test builds a fresh MainScreen, whose constructor
 * runs to the start screen and looks up the MainUI there, so ready has to be asserted before
 * screen is used. Taps travel through finger input and the UI hit test, and the outcome is read
 * back from scene elements, the settings and the managers behind them. The panel slides over
 * MainUI::kSlideSeconds of stepped time, so a test that needs it at rest advances the harness
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameSetting.h"
#include "game/manager/VibrationManager.h"
#include "game/ui/MainUI.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using MorvaneSdk::UI::UITypeName;
using Upright::GameSetting;
using Upright::GameState;
using Upright::MainUI;

// A point off the settings panel: a tap here closes the open panel and, in play, makes the bottle
// jump.
const engine::Vec2 kGameArea{360, 500};
const engine::Vec2 kStartArea{360, 900};

struct MainScreen : Upright::Testing::ScreenFixture {
    MainScreen() {
        // Leaving early keeps screen null and ready false, which each test turns into an immediate
        // stop.
        if (!RunUntilStartScreen())
            return;
        screen = Shown<MainUI>();
        ready = screen != nullptr;
    }
    // Local height of the panel: about 0 when it is fully open, above 0 when it is closed.
    float PanelY() { return Element(*screen, "SettingPanel")->GetTransform().LocalPosition().y; }
    engine::Vec4 IconColor(const std::string& button) {
        return Find(*Element(*screen, button), "Icon")->GetComponent<engine::Image>()->Color();
    }
    bool ExitShown() { return Element(*screen, "BtnExitGame")->ActiveSelf(); }
    // The start screen's tap as a finger makes it: down for a frame, then up (the click), so the
    // press is over before play begins and is not also the bottle's.
    void TapToStart() {
        auto& input = harness.GetWorld().Service<engine::Input>();
        input.PressFinger(0, kStartArea);
        harness.StepFrames(1);
        input.ReleaseFinger(0);
        harness.StepFrames(1);
    }
    // Waits 0.05 s longer than the slide, so the opening has finished before the next tap. A press
    // made during the slide does not close the panel.
    void OpenPanel() {
        TapOn(*screen, "BtnSetting");
        harness.AdvanceSeconds(MainUI::kSlideSeconds + 0.05);
    }
    Upright::AudioManager& Audio() { return *harness.GetWorld().FindComponents<Upright::AudioManager>().at(0); }
    MainUI* screen = nullptr;
    bool ready = false;
};


TEST(MainUI, TheCoinTotalFollowsTheSavedCoins) {
    MainScreen f;
    ASSERT_TRUE(f.ready);
    EXPECT_EQ(f.TextOf(*f.screen, "Coin"), std::to_string(f.Save().GameData().Coin));
    // The expected text is read from the save again after the change, so the test holds for
    // whatever total the scene starts with. No frame is stepped in between: the text has to follow
    // at once.
    f.Save().ChangeCoin(f.Save().GameData().Coin + 125);
    EXPECT_EQ(f.TextOf(*f.screen, "Coin"), std::to_string(f.Save().GameData().Coin));
}

TEST(MainUI, EveryIconItShowsIsPaintedByTheGame) {
    MainScreen f;
    ASSERT_TRUE(f.ready);
    auto& ui = f.harness.GetWorld().Service<engine::UiSystem>();
    for (const char* icon : {"settings", "vibration", "sound", "music", "coin"})
        EXPECT_NE(ui.FindSprite(std::string("menu/") + icon).atlas, nullptr) << icon;
}

// The start screen is up (its tap area covers the whole screen): the main screen's buttons are over it.
TEST(MainUI, TheSettingsButtonSlidesThePanelInAndOut) {
    MainScreen f;
    ASSERT_TRUE(f.ready);
    // The closed height is measured, not written down, and the second half of the test expects the
    // panel back at the same place.
    const float closedY = f.PanelY();
    EXPECT_GT(closedY, 0.0f);
    ASSERT_TRUE(f.TapOn(*f.screen, "BtnSetting"));
    EXPECT_EQ(f.game->GetGameState(), GameState::Start) << "the tap was not the start screen's";
    EXPECT_TRUE(f.screen->IsSettingOpened()) << "at once";
    // The two flags part here: opened turns true with the click, completed only once the slide has
    // run.
    EXPECT_FALSE(f.screen->IsSettingRunAniCompleted());
    f.harness.AdvanceSeconds(MainUI::kSlideSeconds);
    EXPECT_NEAR(f.PanelY(), 0.0f, 0.01f);
    EXPECT_TRUE(f.screen->IsSettingRunAniCompleted());

    ASSERT_TRUE(f.TapOn(*f.screen, "BtnSetting"));
    EXPECT_FALSE(f.screen->IsSettingOpened());
    f.harness.AdvanceSeconds(MainUI::kSlideSeconds);
    EXPECT_NEAR(f.PanelY(), closedY, 0.01f);
}

TEST(MainUI, EachSwitchFlipsItsSettingItsIconAndWhatItDrives) {
    // One switch: its button, the getter of the stored setting, and a check on the manager it
    // drives. Testing both catches a switch that stores its value but does not pass it on.
    struct Case {
        const char* button;
        bool (*setting)();
        std::function<bool(MainScreen&)> applied;
    };
    const Case cases[] = {
        {"BtnAlarm", &GameSetting::AlarmOn,
         [](MainScreen&) { return Upright::VibrationManager::Instance()->IsVibrateEnable(); }},
        {"BtnSound", &GameSetting::SoundOn,
         [](MainScreen& f) { return f.Audio().IsSoundActive(); }},
        {"BtnMusic", &GameSetting::MusicOn,
         [](MainScreen& f) { return f.Audio().IsMusicActive(); }},
    };
    for (const Case& c : cases) {
        MainScreen f;
        ASSERT_TRUE(f.ready);
        f.OpenPanel();
        ASSERT_TRUE(c.setting()) << c.button << " starts on";
        // The colour of the on state is kept as the reference: it must differ after the first tap
        // and return exactly after the second.
        const engine::Vec4 onColor = f.IconColor(c.button);

        ASSERT_TRUE(f.TapOn(*f.screen, c.button));
        EXPECT_FALSE(c.setting()) << c.button;
        EXPECT_FALSE(c.applied(f)) << c.button;
        EXPECT_NE(f.IconColor(c.button), onColor) << c.button;
        EXPECT_TRUE(f.screen->IsSettingOpened()) << "a switch leaves the panel open";

        ASSERT_TRUE(f.TapOn(*f.screen, c.button));
        EXPECT_TRUE(c.setting()) << c.button;
        EXPECT_TRUE(c.applied(f)) << c.button;
        EXPECT_EQ(f.IconColor(c.button), onColor) << c.button;
    }
}

TEST(MainUI, AShowColoursTheIconsFromTheSettings) {
    MainScreen f;
    ASSERT_TRUE(f.ready);
    const engine::Vec4 onColor = f.IconColor("BtnMusic");
    // The setting is changed without touching the button, so the new colour cannot come from the
    // button's own handler.
    GameSetting::SetMusicOn(false);
    f.Show<MainUI>(UITypeName::MainUI);
    EXPECT_NE(f.IconColor("BtnMusic"), onColor);
    EXPECT_EQ(f.IconColor("BtnSound"), onColor);
}

TEST(MainUI, APressBesideTheOpenPanelClosesItAndStillReachesTheGame) {
    MainScreen f;
    ASSERT_TRUE(f.ready);
    f.harness.StepFrames(60);  // the bottle settles on the start before the first tap
    f.TapToStart();
    ASSERT_TRUE(f.RunUntilLanded());
    f.OpenPanel();
    ASSERT_TRUE(f.screen->IsSettingOpened());
    ASSERT_TRUE(f.bottle->IsGround());
    // A baseline taken while the bottle stands on the ground, so the one extra jump can be put
    // down to the tap that follows.
    const int jumps = f.bottle->CountJump();
    f.TapAt(kGameArea);
    EXPECT_FALSE(f.screen->IsSettingOpened());
    EXPECT_EQ(f.bottle->CountJump(), jumps + 1) << "the press is the bottle's too";
}

TEST(MainUI, APressDuringTheOpeningSlideLeavesThePanelOpening) {
    MainScreen f;
    ASSERT_TRUE(f.ready);
    ASSERT_TRUE(f.TapOn(*f.screen, "BtnSetting"));
    // TapOn has stepped just two frames by now, so this press lands while the panel is still
    // sliding in.
    f.TapAt(kGameArea);
    EXPECT_TRUE(f.screen->IsSettingOpened());
    f.harness.AdvanceSeconds(MainUI::kSlideSeconds);
    EXPECT_NEAR(f.PanelY(), 0.0f, 0.01f);
}

TEST(MainUI, TheRestartButtonIsThereOnlyInPlayAndPreparesTheSameLevelAgain) {
    MainScreen f;
    ASSERT_TRUE(f.ready);
    const int level = f.Save().GameData().Level;
    // The states are handed straight to the screen, so the game's own state does not move with
    // them. That is why the game is set to Start separately after the loop.
    for (GameState state : {GameState::Ready, GameState::Start, GameState::Win, GameState::Lose}) {
        f.screen->GameChangeState(state);
        EXPECT_FALSE(f.ExitShown()) << static_cast<int>(state);
    }
    f.game->ChangeGameState(GameState::Start);
    f.TapToStart();
    ASSERT_EQ(f.game->GetGameState(), GameState::Play) << "the start screen's tap";
    EXPECT_TRUE(f.ExitShown());
    f.OpenPanel();
    // Emptied so that a Ready found below must come from the restart and not from the first
    // preparation of the level.
    f.announced.clear();
    ASSERT_TRUE(f.TapOn(*f.screen, "BtnExitGame"));
    EXPECT_FALSE(f.screen->IsSettingOpened());
    ASSERT_TRUE(f.RunUntilStartScreen());
    EXPECT_NE(std::find(f.announced.begin(), f.announced.end(), GameState::Ready), f.announced.end());
    EXPECT_EQ(f.Save().GameData().Level, level);
    EXPECT_FALSE(f.ExitShown());
}

}  // namespace
