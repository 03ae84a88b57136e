/*
 * Plays levels to a win or a loss and checks what the end screens pay, save, request as adverts
 * and hand over to. Won and Lost bring the screen up and then clear the advert log, so the counts
 * in a test cover only what its own presses caused. Tests assert on the win or lose pointer first,
 * because it stays null when the level or the screen did not come up. Rewards are measured against
 * the coins held before the press. The later tests let an advert run as a card with a countdown
 * instead of answering at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/prefs/AtomicFile.h"
#include "game/controller/MapController.h"
#include "game/events/IntGameEvent.h"
#include "game/manager/GameSetting.h"
#include "game/ui/LoseUI.h"
#include "game/ui/PopupNoAdsUI.h"
#include "game/ui/ShowUI.h"
#include "game/ui/SkinRewardUI.h"
#include "game/ui/TransitionUI.h"
#include "game/ui/TutorialUI.h"
#include "game/ui/WinUI.h"
#include "sdk/save_data/SaveManager.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using MorvaneSdk::GameTool::Ads::AdsErrorCode;
using MorvaneSdk::GameTool::Ads::EditorAdsManager;
using MorvaneSdk::GameTool::SaveData::GameData;
using MorvaneSdk::GameTool::SaveData::SaveManager;
using MorvaneSdk::UI::UITypeName;
using Upright::GameSetting;
using Upright::GameState;
using Upright::LoseUI;
using Upright::TransitionUI;
using Upright::WinUI;
using Upright::Testing::ScreenFixture;

// A won level whose screen is up with 25 coins to pay.
struct Won : ScreenFixture {
    // The amount is set after the screen is up, so tests that do not change it expect 25 coins for
    // Continue and 50 for the double reward.
    explicit Won(int level) : ScreenFixture(level) {
        if (!loaded || !RunUntilStartScreen())
            return;
        StartPlaying();
        game->ChangeGameState(GameState::Win);
        // The win screen follows the state change after a delay, so looking it up at once would
        // find nothing.
        harness.AdvanceSeconds(2.1);
        win = Shown<WinUI>();
        if (win)
            win->ChangeCoinEarn(25);
        Ads().ClearRequests();
    }
    void OwnEveryCoinSkin() {
        const auto& skins = Save().GameData().ListSkins;
        // The list may be absent, in which case the loop does not run. The test on skins has to
        // come before its size is read.
        for (size_t id = 0; skins && id < skins->size(); ++id)
            Save().SetSkinBuyed(static_cast<int>(id), true);
    }
    WinUI* win = nullptr;
};

// One row sets up the state before Continue is pressed and lists what must hold after it. Coins
// are given as the amount added, including any tutorial reward.
struct CloseCase {
    int levelWon;  // the saved level before the win
    bool tutorialCompleted;
    int stepBefore;
    bool everyCoinSkinOwned;
    int stepAfter;
    int coinsPaid;
    size_t interstitials;
    // What the win hands over to instead of loading the next level: the tutorial's coin reward, the
    // skin reward screen, or neither.
    bool tutorialShown;
    bool rewardSkinShown;
};

class WinClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(WinClose, ContinuePaysAdvancesAndGoesOnAsTheLevelSays) {
    const CloseCase c = GetParam();
    Won f(c.levelWon);
    ASSERT_NE(f.win, nullptr);
    // The tutorial state and the skins are set with the win screen already up, so they take effect
    // through the press on Continue.
    GameSetting::SetTutorialCompleted(c.tutorialCompleted);
    GameSetting::SetTutorialStep(c.stepBefore);
    if (c.everyCoinSkinOwned)
        f.OwnEveryCoinSkin();
    const int coins = f.Save().GameData().Coin;
    ASSERT_TRUE(f.Press(f.win->ContinueButton()));
    EXPECT_EQ(f.Shown<WinUI>(), nullptr);
    EXPECT_EQ(f.Save().GameData().Level, c.levelWon + 1);
    EXPECT_EQ(f.Save().GameData().Coin, coins + c.coinsPaid);
    EXPECT_EQ(GameSetting::TutorialStep(), c.stepAfter);
    EXPECT_EQ(f.Interstitials("win_ui"), c.interstitials);
    const Upright::TutorialUI* tutorial = f.Shown<Upright::TutorialUI>();
    // The overlay can be up with no item on it, so the screen alone does not count. Its shown step
    // is compared, because the stored step has already moved on to 2 by then.
    EXPECT_EQ(tutorial && tutorial->ShownItem() && tutorial->CurrentStepShow() == 1, c.tutorialShown);
    EXPECT_EQ(f.Shown<Upright::SkinRewardUI>() != nullptr, c.rewardSkinShown);
    // The curtain is expected exactly when neither other screen takes over, so a row also fails if
    // the next level loads behind one of them.
    EXPECT_EQ(f.Shown<TransitionUI>() != nullptr, !c.tutorialShown && !c.rewardSkinShown)
        << "otherwise the next level loads behind the curtain";
    // Reads the save back from disk, since the checks above would also pass if the new level and
    // coins existed only in memory.
    const GameData file = SaveManager::LoadGameDataFromFile();
    EXPECT_EQ(file.Level, c.levelWon + 1);
    EXPECT_EQ(file.Coin, coins + c.coinsPaid);
}

// The level in the row notes is the saved one after the win, levelWon + 1. An even one asks for an
// interstitial unless the skin reward screen comes up: 9 goes to 10, which shows that screen with
// no advert, but once every coin skin is owned the same 10 gives one advert. Winning level 2 at
// step 1 pays 25 + 1000 = 1025.
INSTANTIATE_TEST_SUITE_P(
    Rules, WinClose,
    ::testing::Values(CloseCase{0, false, 0, false, 1, 25, 0, false, false},    // first win: step 1, no advert
                      CloseCase{1, false, 1, false, 1, 25, 1, false, false},    // into level 2: even, an advert
                      CloseCase{2, false, 1, false, 2, 1025, 0, true, false},   // into level 3: the tutorial's 1000
                      CloseCase{2, false, 4, false, 4, 25, 0, false, false},    // into level 3, step past it
                      CloseCase{3, true, 0, false, 0, 25, 1, false, false},     // into 4: even
                      CloseCase{4, true, 0, false, 0, 25, 0, false, false},     // into 5: odd
                      CloseCase{9, true, 0, false, 0, 25, 0, false, true},      // into 10: the skin reward screen
                      CloseCase{9, true, 0, true, 0, 25, 1, false, false},      // every coin skin owned
                      CloseCase{14, true, 0, true, 0, 25, 0, false, false},     // 15 is odd
                      CloseCase{9, false, 6, false, 6, 25, 1, false, false}));  // tutorial running: no reward screen

TEST(WinUI, TheDoubleRewardPaysTwiceInsteadOfOnceAndSkipsTheInterstitial) {
    // Saved level 3 leads into 4, where a plain Continue does ask for an interstitial, so a count
    // of zero below is due to the rewarded advert.
    Won f(3);
    ASSERT_NE(f.win, nullptr);
    GameSetting::SetTutorialCompleted(true);
    const int coins = f.Save().GameData().Coin;
    ASSERT_TRUE(f.Press(f.win->RewardX2Button()));
    // Twice 25 is 50 in total. A result of 75 would mean the single payment was made as well.
    EXPECT_EQ(f.Save().GameData().Coin, coins + 50);
    EXPECT_EQ(f.Save().GameData().Level, 4);
    EXPECT_EQ(f.Interstitials("win_ui"), 0u) << "a rewarded advert was watched in the level";
    EXPECT_EQ(f.Ads().CountRequests(EditorAdsManager::RequestKind::Rewarded, "win_reward_x2"), 1u);
}

// Pairs an advert error with the name of the popup the player must see. The win and the lose
// screens share it, each with its own list of codes.
struct Refusal {
    AdsErrorCode code;
    const char* popup;
};

class WinRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(WinRefused, AFailedAdvertPaysNothingShowsItsPopupAndLeavesTheScreenUp) {
    Won f(3);
    ASSERT_NE(f.win, nullptr);
    const int coins = f.Save().GameData().Coin;
    // The answer is queued before the press, because the request made by the press is the one that
    // must fail.
    f.Ads().SetNextRewardAnswer({GetParam().code, 0.0});
    ASSERT_TRUE(f.Press(f.win->RewardX2Button()));
    EXPECT_EQ(f.Save().GameData().Coin, coins);
    EXPECT_EQ(f.Save().GameData().Level, 3);
    EXPECT_EQ(f.Shown<WinUI>(), f.win);
    ASSERT_TRUE(f.ClosePopup(GetParam().popup));
    ASSERT_TRUE(f.Press(f.win->ContinueButton())) << "both buttons still work";
    // The later Continue pays the single 25, so the refused advert left no doubled amount behind.
    EXPECT_EQ(f.Save().GameData().Coin, coins + 25);
}

// Two different codes lead to PopupNoAd, while a missing connection has a popup of its own.
INSTANTIATE_TEST_SUITE_P(Codes, WinRefused,
                         ::testing::Values(Refusal{AdsErrorCode::NoInternet, "PopupNoInternet"},
                                           Refusal{AdsErrorCode::NoVideoAds, "PopupNoAd"},
                                           Refusal{AdsErrorCode::Unknow, "PopupNoAd"}));

TEST(WinUI, TheCoinsCountUpToTheAmountEarned) {
    Won f(0);
    ASSERT_NE(f.win, nullptr);
    // Replaces the 25 set by the fixture, and the count is caught a few frames later, strictly
    // between 0 and 120.
    f.win->ChangeCoinEarn(120);
    f.harness.StepFrames(3);
    const int midway = std::stoi(f.win->CoinEarnText()->GetText());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 120);
    f.harness.AdvanceSeconds(1.0);
    EXPECT_EQ(f.win->CoinEarnText()->GetText(), "120");
    // The screen counts levels from one, so saved level 0 reads as LEVEL 1.
    EXPECT_EQ(f.win->LevelNameText()->GetText(), "LEVEL 1");
}

// Keeps what a process killed at the coin announcement (between paying and moving the level on)
// would leave in the save file, and makes every later write fail.
struct KillAtCoinTotal {
    // Stays empty until the announcement arrives, which lets the test tell that the listener ran
    // at all.
    std::optional<GameData> fileLeft;
    void OnCoinTotal(int32_t) {
        // The file is read first, as a process killed at this moment would leave it. The directory
        // made next takes the name the save needs for its temporary file, so that file cannot be
        // opened for writing.
        fileLeft = SaveManager::LoadGameDataFromFile();
        std::filesystem::create_directory(engine::AtomicFile::TemporaryPathFor(SaveManager::SaveFilePath()));
    }
};

TEST(WinUI, AKillOrAFailedWriteDuringTheWinLeavesItPaidAndAdvancedOrNeither) {
    Won f(0);
    ASSERT_NE(f.win, nullptr);
    const GameData before = SaveManager::LoadGameDataFromFile();
    auto coinTotal = f.harness.Cache().Load<Upright::IntGameEvent>("events/coin_total").Value();
    KillAtCoinTotal kill;
    // The listener holds the address of kill, so it must be removed from the shared event before
    // kill goes out of scope.
    const auto listener = Upright::GameEventListener<int32_t>::Of<&KillAtCoinTotal::OnCoinTotal>(&kill);
    coinTotal->AddListener(listener);
    f.win->BtnContinue_Click();
    coinTotal->RemoveListener(listener);
    // The blocking directory is taken away again so that it does not stop later saves.
    std::filesystem::remove(engine::AtomicFile::TemporaryPathFor(SaveManager::SaveFilePath()));

    ASSERT_TRUE(kill.fileLeft);
    // Each pair is coins paid and levels advanced.
    const std::pair<int, int> neither{0, 0}, both{25, 1};
    // Two states of the file are judged: the one at the announcement and the one left after the
    // blocked writes. A pair such as {25, 0}, paid but not advanced, fails for either.
    for (const GameData& file : {*kill.fileLeft, SaveManager::LoadGameDataFromFile()}) {
        const std::pair<int, int> paidAndAdvanced{file.Coin - before.Coin, file.Level - before.Level};
        EXPECT_TRUE(paidAndAdvanced == neither || paidAndAdvanced == both)
            << "coins paid " << paidAndAdvanced.first << ", levels advanced " << paidAndAdvanced.second;
    }
    // The logged error shows that a write really was refused, so the file check above did not pass
    // on an ordinary save.
    EXPECT_TRUE(f.log.Contains(engine::LogLevel::Error, "cannot write the save file"));
}

// A lost level whose screen is up, the bottle having come `progress` of the way.
struct Lost : ScreenFixture {
    explicit Lost(float progress) {
        if (!loaded || !RunUntilStartScreen())
            return;
        StartPlaying();
        const float end = session.Map()->GetEndPos().x;
        // The bottle is put at a fraction of the way to the end: progress 0.5 on a map ending at x
        // = 40 gives x = 20. The frame stepped next runs before the loss is declared.
        bottle->ResetBottle({progress * end, 3.0f, 0.0f});
        harness.StepFrames(1);
        game->ChangeGameState(GameState::Lose);
        harness.AdvanceSeconds(1.1);
        lose = Shown<LoseUI>();
        Ads().ClearRequests();
    }
    LoseUI* lose = nullptr;
};

struct PercentCase {
    float progress;
    const char* shown;
};

class LosePercent : public ::testing::TestWithParam<PercentCase> {};

// The fraction is cut down, not rounded: 0.456 is 45.6 per cent and shows 45%, and 0.999 shows
// 99%. Past the end, 1.25 shows 125%.
TEST_P(LosePercent, IsTheFloorOfTheProgressInPerCentUnclamped) {
    Lost f(GetParam().progress);
    ASSERT_NE(f.lose, nullptr);
    EXPECT_EQ(f.lose->ProcessText()->GetText(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Progress, LosePercent,
                         ::testing::Values(PercentCase{0.456f, "45%"}, PercentCase{0.999f, "99%"},
                                           PercentCase{1.25f, "125%"}, PercentCase{0.0f, "0%"}));

TEST(LoseUI, AGrantedReviveGoesBackToPlayAndALaterContinueStillAsksForAnInterstitial) {
    Lost f(0.5f);
    ASSERT_NE(f.lose, nullptr);
    // Drops the states announced on the way to the loss, so the list compared below holds only
    // what the revive caused.
    f.announced.clear();
    ASSERT_TRUE(f.Press(f.lose->ReviveButton()));
    EXPECT_EQ(f.game->GetGameState(), GameState::Play);
    EXPECT_EQ(f.Shown<LoseUI>(), nullptr);
    // A revive announces Play twice, and the exact list also rules out any other state in between.
    EXPECT_EQ(f.announced, (std::vector<GameState>{GameState::Play, GameState::Play}));
    EXPECT_FALSE(f.game->IsShowAdsRewardEndGame) << "entering Play clears it";

    f.game->ChangeGameState(GameState::Lose);
    f.harness.AdvanceSeconds(1.1);
    // The same screen object is shown again, so what the first revive changed on it must not carry
    // over.
    ASSERT_EQ(f.Shown<LoseUI>(), f.lose) << "the screen again, the revive available again";
    ASSERT_TRUE(f.Press(f.lose->ContinueButton()));
    // The earlier rewarded revive does not suppress this request, unlike the double reward on the
    // win screen.
    EXPECT_EQ(f.Interstitials("lose_ui"), 1u);
    EXPECT_EQ(f.Save().GameData().Level, 0) << "the same level again";
    EXPECT_NE(f.Shown<TransitionUI>(), nullptr);
    EXPECT_TRUE(f.RunUntilStartScreen(120));
}

class LoseRefused : public ::testing::TestWithParam<Refusal> {};

// The refusal must leave the player where they were: state still Lose and the same screen up, both
// before and after the popup is closed.
TEST_P(LoseRefused, AFailedReviveShowsItsPopupAndLeavesTheScreenUp) {
    Lost f(0.5f);
    ASSERT_NE(f.lose, nullptr);
    f.Ads().SetNextRewardAnswer({GetParam().code, 0.0});
    ASSERT_TRUE(f.Press(f.lose->ReviveButton()));
    EXPECT_EQ(f.game->GetGameState(), GameState::Lose);
    EXPECT_EQ(f.Shown<LoseUI>(), f.lose);
    EXPECT_TRUE(f.ClosePopup(GetParam().popup));
    EXPECT_EQ(f.Shown<LoseUI>(), f.lose);
}

INSTANTIATE_TEST_SUITE_P(Codes, LoseRefused,
                         ::testing::Values(Refusal{AdsErrorCode::NoInternet, "PopupNoInternet"},
                                           Refusal{AdsErrorCode::DisplayFaile, "PopupNoAd"}));

}  // namespace

namespace {

using MorvaneSdk::GameTool::Ads::AdvertCard;

// Returns the first card that is showing, or null. Cards that exist but are not showing are passed
// over, so null after a close means the card has gone from view.
template <class Fixture>
AdvertCard* CardOnShow(Fixture& f) {
    // The fixture's type is a template parameter, so the word template is needed for the following
    // angle bracket to be read as an argument list.
    for (AdvertCard* card : f.harness.GetWorld().template FindComponents<AdvertCard>())
        if (card->IsShowing())
            return card;
    return nullptr;
}

std::string CountdownOf(Upright::Testing::ScreenFixture& f, const AdvertCard& card) {
    return f.TextOf(card, "Countdown");
}

// An advert that takes its time (as in the window) shows as a card: the reward is paid only when
// the player closes it after its countdown; closed earlier, nothing is paid and the screen stays.
TEST(AdvertCard, TheDoubleRewardIsPaidOnlyWhenTheCardIsClosedAfterItsCountdown) {
    Won f(3);
    ASSERT_NE(f.win, nullptr);
    // Gives the advert a length. In the tests that leave this unset, the reward is settled by the
    // press itself.
    f.Ads().SetRewardSeconds(3.0f);
    const int coins = f.Save().GameData().Coin;
    ASSERT_TRUE(f.Press(f.win->RewardX2Button()));
    AdvertCard* card = CardOnShow(f);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(f.TextOf(*card, "Title"), "ADVERT: win_reward_x2");
    EXPECT_EQ(CountdownOf(f, *card), "3");
    // After 1.2 of 3 seconds 1.8 remain, and the text reads 2, so a started second still counts.
    f.harness.AdvanceSeconds(1.2);
    EXPECT_EQ(CountdownOf(f, *card), "2");
    ASSERT_TRUE(f.Press(card->CloseButton()));
    EXPECT_EQ(CardOnShow(f), nullptr);
    EXPECT_EQ(f.Save().GameData().Coin, coins) << "closed before its end";
    EXPECT_EQ(f.Shown<WinUI>(), f.win);

    ASSERT_TRUE(f.Press(f.win->RewardX2Button()));
    // The card object is reused, so its countdown has to start again at 3 instead of going on from
    // where the first advert was closed.
    ASSERT_EQ(CardOnShow(f), card);
    EXPECT_EQ(CountdownOf(f, *card), "3") << "a new advert counts from its start";
    f.harness.AdvanceSeconds(3.1);
    EXPECT_EQ(CountdownOf(f, *card), "WATCHED");
    EXPECT_EQ(f.Save().GameData().Coin, coins) << "paid on the close, not before";
    ASSERT_TRUE(f.Press(card->CloseButton()));
    EXPECT_EQ(f.Save().GameData().Coin, coins + 50);
    EXPECT_EQ(f.Save().GameData().Level, 4);
}

TEST(AdvertCard, TheReviveComesOnlyAfterTheCountdown) {
    Lost f(0.5f);
    ASSERT_NE(f.lose, nullptr);
    f.Ads().SetRewardSeconds(2.0f);
    ASSERT_TRUE(f.Press(f.lose->ReviveButton()));
    AdvertCard* card = CardOnShow(f);
    ASSERT_NE(card, nullptr);
    // One second of two has passed, so this close is too early and must not revive.
    f.harness.AdvanceSeconds(1.0);
    ASSERT_TRUE(f.Press(card->CloseButton()));
    EXPECT_EQ(f.game->GetGameState(), GameState::Lose);
    ASSERT_TRUE(f.Press(f.lose->ReviveButton()));
    f.harness.AdvanceSeconds(2.1);
    EXPECT_EQ(f.game->GetGameState(), GameState::Lose) << "the card is still up";
    ASSERT_TRUE(f.Press(card->CloseButton()));
    // Closing after the full countdown grants the revive, and the test waits for Play within a
    // limit instead of demanding it on the same frame.
    EXPECT_TRUE(f.RunUntilState(GameState::Play, 120));
}

}  // namespace
