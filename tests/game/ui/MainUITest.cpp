#include <gtest/gtest.h>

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

struct MainScreen : Upright::Testing::ScreenFixture {
    MainScreen() {
        if (!RunUntilStartScreen())
            return;
        screen = Shown<MainUI>();
        ready = screen != nullptr;
    }
    float PanelY() { return Element(*screen, "SettingPanel")->GetTransform().LocalPosition().y; }
    engine::Vec4 IconColor(const std::string& button) {
        return Find(*Element(*screen, button), "Icon")->GetComponent<engine::Image>()->Color();
    }
    bool ExitShown() { return Element(*screen, "BtnExitGame")->ActiveSelf(); }
    void OpenPanel() {
        TapOn(*screen, "BtnSetting");
        harness.AdvanceSeconds(MainUI::kSlideSeconds + 0.05);
    }
    Upright::AudioManager& Audio() { return *harness.GetWorld().FindComponents<Upright::AudioManager>().at(0); }
    MainUI* screen = nullptr;
    bool ready = false;
};

const engine::Vec2 kGameArea{360, 500};

TEST(MainUI, TheCoinTotalFollowsTheSavedCoins) {
    MainScreen f;
    ASSERT_TRUE(f.ready);
    EXPECT_EQ(f.TextOf(*f.screen, "Coin"), std::to_string(f.Save().GameData().Coin));
    f.Save().ChangeCoin(f.Save().GameData().Coin + 125);
    EXPECT_EQ(f.TextOf(*f.screen, "Coin"), std::to_string(f.Save().GameData().Coin));
}

TEST(MainUI, TheSettingsButtonSlidesThePanelInAndOut) {
    MainScreen f;
    ASSERT_TRUE(f.ready);
    const float closedY = f.PanelY();
    EXPECT_GT(closedY, 0.0f);
    ASSERT_TRUE(f.TapOn(*f.screen, "BtnSetting"));
    EXPECT_TRUE(f.screen->IsSettingOpened()) << "at once";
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
    GameSetting::SetMusicOn(false);
    f.Show<MainUI>(UITypeName::MainUI);
    EXPECT_NE(f.IconColor("BtnMusic"), onColor);
    EXPECT_EQ(f.IconColor("BtnSound"), onColor);
}

TEST(MainUI, APressBesideTheOpenPanelClosesItAndStillReachesTheGame) {
    MainScreen f;
    ASSERT_TRUE(f.ready);
    f.game->ChangeGameState(GameState::Start);
    f.StartPlaying();
    ASSERT_TRUE(f.RunUntilLanded());
    f.OpenPanel();
    ASSERT_TRUE(f.screen->IsSettingOpened());
    auto& input = f.harness.GetWorld().Service<engine::Input>();
    input.PressFinger(0, kGameArea);
    f.harness.StepFrames(1);
    EXPECT_FALSE(f.screen->IsSettingOpened());
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_FALSE(input.IsPointerOverUI(0)) << "the press is not the UI's: the game still takes it";
    input.ReleaseFinger(0);
    f.harness.StepFrames(1);
}

TEST(MainUI, APressDuringTheOpeningSlideLeavesThePanelOpening) {
    MainScreen f;
    ASSERT_TRUE(f.ready);
    ASSERT_TRUE(f.TapOn(*f.screen, "BtnSetting"));
    f.TapAt(kGameArea);
    EXPECT_TRUE(f.screen->IsSettingOpened());
    f.harness.AdvanceSeconds(MainUI::kSlideSeconds);
    EXPECT_NEAR(f.PanelY(), 0.0f, 0.01f);
}

TEST(MainUI, TheRestartButtonIsThereOnlyInPlayAndPreparesTheSameLevelAgain) {
    MainScreen f;
    ASSERT_TRUE(f.ready);
    const int level = f.Save().GameData().Level;
    for (GameState state : {GameState::Ready, GameState::Start, GameState::Win, GameState::Lose}) {
        f.screen->GameChangeState(state);
        EXPECT_FALSE(f.ExitShown()) << static_cast<int>(state);
    }
    f.game->ChangeGameState(GameState::Start);
    f.StartPlaying();
    EXPECT_TRUE(f.ExitShown());
    f.OpenPanel();
    f.announced.clear();
    ASSERT_TRUE(f.TapOn(*f.screen, "BtnExitGame"));
    EXPECT_FALSE(f.screen->IsSettingOpened());
    ASSERT_TRUE(f.RunUntilState(GameState::Ready));
    EXPECT_EQ(f.Save().GameData().Level, level);
    EXPECT_FALSE(f.ExitShown());
}

}  // namespace
