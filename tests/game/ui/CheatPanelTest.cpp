#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/AdNetworkService.h"
#include "engine/ui/Image.h"
#include "game/scripts/CheatUIController.h"
#include "sdk/ads/AdmobSdkAdsManager.h"
#include "sdk/ui/UIManager.h"
#include "tests/game/ui/ScreenFixture.h"

namespace Upright::Testing {
namespace {

// The hidden panel of the shipped gameplay scene, used the way a tester uses it: every press and
// every typed number goes through the input module and the UI's hit test.
struct CheatPanel : ScreenFixture {
    explicit CheatPanel(int savedLevel = 0, const std::function<void(GameSession::Setup&)>& adjust = {})
        : ScreenFixture(savedLevel, adjust) {
        auto found = harness.GetWorld().FindComponents<CheatUIController>();
        cheat = found.empty() ? nullptr : found.front();
    }
    bool Open() { return cheat && Press(cheat->OpenButton()) && cheat->IsMenuShown(); }
    // Focuses the field with a tap, erases what it holds and types `text`.
    void Type(engine::InputField* field, const std::string& text) {
        ASSERT_NE(field, nullptr);
        const auto rect = harness.GetWorld().Service<engine::UiSystem>().ScreenRect(field->Owner());
        ASSERT_TRUE(rect.has_value());
        TapAt(rect->Center());
        ASSERT_TRUE(field->IsFocused());
        auto& input = harness.GetWorld().Service<engine::Input>();
        input.TypeText(std::string(field->GetText().size(), '\b') + text);
        harness.StepFrames(1);
    }
    bool UiShown() {
        auto* ui = MorvaneSdk::UI::UIManager::Instance();
        return ui && ui->UIContent && ui->UIContent->ActiveSelf();
    }

    CheatUIController* cheat = nullptr;
};

TEST(CheatPanelTest, AnInvisibleHotSpotOpensTheMenuAndCloseHidesIt) {
    CheatPanel s;
    ASSERT_TRUE(s.RunUntilStartScreen());
    ASSERT_NE(s.cheat, nullptr) << "the gameplay scene carries the panel";
    EXPECT_FALSE(s.cheat->IsMenuShown());
    const auto* image = s.cheat->OpenButton()->Owner().GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Color().a, 0.0f) << "nothing of the hot-spot is drawn";
    const GameState before = s.game->GetGameState();
    ASSERT_TRUE(s.Open()) << "it still takes the tap";
    EXPECT_EQ(s.game->GetGameState(), before) << "the tap opened the menu and did not start the level";
    ASSERT_TRUE(s.Press(s.cheat->CloseButton()));
    EXPECT_FALSE(s.cheat->IsMenuShown());
}

TEST(CheatPanelTest, TheAdvertSwitchTurnsTheAdManagersCheatModeOnAndOff) {
    CheatPanel s;
    ASSERT_TRUE(s.RunUntilStartScreen());
    ASSERT_TRUE(s.Open());
    EXPECT_TRUE(s.cheat->IsShowAds());
    EXPECT_FALSE(s.Ads().IsCheatMode);
    ASSERT_TRUE(s.Press(s.cheat->ShowAdsButton()));
    EXPECT_FALSE(s.cheat->IsShowAds());
    EXPECT_TRUE(s.Ads().IsCheatMode) << "adverts off: every advert granted without one";
    ASSERT_TRUE(s.Press(s.cheat->ShowAdsButton()));
    EXPECT_TRUE(s.cheat->IsShowAds());
    EXPECT_FALSE(s.Ads().IsCheatMode);
}

// On the live advert manager, with the device offline: cheat mode grants a rewarded advert and an
// interstitial at once, shows neither and hides the banner; switched back, the same requests fail
// for want of a network and of a loaded interstitial.
TEST(CheatPanelTest, AdvertsSwitchedOffGrantEveryAdvertOnTheLiveManagerWithoutShowingOne) {
    using MorvaneSdk::GameTool::Ads::AdsErrorCode;
    using MorvaneSdk::GameTool::Ads::AdmobSdkAdsManager;
    CheatPanel s(0, [](GameSession::Setup& setup) {
        setup.offlineAds = false;
        setup.standIns.offline = true;
    });
    ASSERT_TRUE(s.RunUntilStartScreen());
    auto* live = AdmobSdkAdsManager::Instance();
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Press(s.cheat->ShowAdsButton()));
    EXPECT_TRUE(live->IsCheatMode());
    EXPECT_FALSE(live->IsBannerShown());
    struct Answer {
        bool granted = false;
        std::optional<AdsErrorCode> failure;
        bool shown = false;  // the network put an advert on the screen
    };
    using Show = void (AdmobSdkAdsManager::*)(const std::string&, AdmobSdkAdsManager::Success,
                                              AdmobSdkAdsManager::Failure);
    const auto ask = [&](Show show) {
        Answer answer;
        (live->*show)(
            "cheat_test", [&] { answer.granted = true; }, [&](AdsErrorCode code) { answer.failure = code; });
        s.harness.StepFrames(2);
        answer.shown = s.harness.GetWorld().Service<engine::AdNetworkService>().CurrentShow().has_value();
        return answer;
    };
    struct Case {
        const char* format;
        Show show;
        AdsErrorCode failureWithAdverts;
    };
    const Case cases[] = {
        {"rewarded", &AdmobSdkAdsManager::ShowRewardAds, AdsErrorCode::NoInternet},
        {"interstitial", &AdmobSdkAdsManager::ShowInterstitialAds, AdsErrorCode::NoVideoAds},
    };
    for (const Case& c : cases) {
        const Answer off = ask(c.show);
        EXPECT_TRUE(off.granted) << c.format << ": adverts off, granted without one";
        EXPECT_FALSE(off.failure.has_value()) << c.format;
        EXPECT_FALSE(off.shown) << c.format;
    }

    ASSERT_TRUE(s.Press(s.cheat->ShowAdsButton()));
    EXPECT_FALSE(live->IsCheatMode());
    for (const Case& c : cases) {
        const Answer on = ask(c.show);
        EXPECT_FALSE(on.granted) << c.format;
        EXPECT_EQ(on.failure, c.failureWithAdverts) << c.format;
    }
}

TEST(CheatPanelTest, TheUiSwitchHidesEveryScreenButLeavesThePanel) {
    CheatPanel s;
    ASSERT_TRUE(s.RunUntilStartScreen());
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.UiShown());
    ASSERT_TRUE(s.Press(s.cheat->ShowUIButton()));
    EXPECT_FALSE(s.UiShown());
    EXPECT_FALSE(s.cheat->IsShowUI());
    EXPECT_TRUE(s.cheat->IsMenuShown()) << "the panel is not part of the UI it hides";
    ASSERT_TRUE(s.Press(s.cheat->ShowUIButton())) << "so it can bring it back";
    EXPECT_TRUE(s.UiShown());
}

TEST(CheatPanelTest, TheCoinFieldTakesWholeNumbersAndApplyingSetsTheTotal) {
    struct Step {
        const char* typed;
        int32_t coin;  // what applying sets the total to
        const char* shown;
    };
    // In order, each typed over what the field holds; text that is no 32-bit number changes nothing.
    const Step steps[] = {
        {"250", 250, "250"},
        {"-5", 0, "0"},  // a negative total is 0
        {"70", 70, "70"},
        {"abc", 70, ""},  // the field takes digits only
        {"99999999999", 70, "99999999999"},
        {"", 70, ""},
    };
    CheatPanel s;
    ASSERT_TRUE(s.RunUntilStartScreen());
    ASSERT_TRUE(s.Open());
    EXPECT_EQ(s.cheat->CoinField()->GetText(), "0") << "filled from the saved total";
    for (const Step& step : steps) {
        s.Type(s.cheat->CoinField(), step.typed);
        EXPECT_EQ(s.cheat->Coin(), step.coin) << step.typed;
        EXPECT_EQ(s.cheat->CoinField()->GetText(), step.shown) << step.typed;
        ASSERT_TRUE(s.Press(s.cheat->ChangeCoinButton()));
        EXPECT_EQ(s.Save().GameData().Coin, step.coin) << step.typed;
    }
}

// The field shows the stored level (the count of completed levels); applying stores one less.
TEST(CheatPanelTest, ApplyingTheLevelFieldStoresOneLessAndLoadsThatLevel) {
    CheatPanel s(7);
    ASSERT_TRUE(s.RunUntilStartScreen());
    ASSERT_TRUE(s.Open());
    EXPECT_EQ(s.cheat->LevelField()->GetText(), "7");
    s.announced.clear();
    ASSERT_TRUE(s.Press(s.cheat->ChangeLevelButton()));
    EXPECT_EQ(s.Save().GameData().Level, 6);
    const auto readyAgain = [&] {
        return std::find(s.announced.begin(), s.announced.end(), GameState::Ready) != s.announced.end() &&
               s.game->GetGameState() == GameState::Start;
    };
    ASSERT_TRUE(s.harness.RunUntil(readyAgain, 600)) << "the level is loaded and waits on its start screen";

    s.Type(s.cheat->LevelField(), "0");
    EXPECT_EQ(s.cheat->LevelField()->GetText(), "1") << "levels below 2 are 1";
    ASSERT_TRUE(s.Press(s.cheat->ChangeLevelButton()));
    EXPECT_EQ(s.Save().GameData().Level, 0);
}

}  // namespace
}  // namespace Upright::Testing
