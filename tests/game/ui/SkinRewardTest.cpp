/*
 * Takes a won level through its win screen and checks when a skin offer follows, what it shows and
 * what its two buttons do. WonLevel brings the game to the win screen, LeaveLocked decides which
 * coin skins are still unowned, and Offer presses Continue and hands back the offer or null.
 * LeaveLocked has to run before Offer, because the press on Continue is what brings the offer up
 * or goes on to the next level. The parameterized suite covers the conditions, and the single
 * tests follow one offer through continue, reward and a failed advert.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/manager/GameSetting.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/SkinRewardUI.h"
#include "game/ui/SkinUI.h"
#include "game/ui/TransitionUI.h"
#include "game/ui/WinUI.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using MorvaneSdk::GameTool::Ads::AdsErrorCode;
using MorvaneSdk::GameTool::Ads::EditorAdsManager;
using Upright::GameSetting;
using Upright::GameState;
using Upright::SkinRewardUI;
using Upright::TransitionUI;
using Upright::WinUI;
using Upright::Testing::ScreenFixture;

// A returning player's won level: its win screen is up.
struct WonLevel : ScreenFixture {
    // A constructor cannot use the ASSERT macros, so a setup that fails returns early and leaves
    // win null. The tests check win before anything else for that reason.
    explicit WonLevel(int level) : ScreenFixture(level) {
        if (!loaded)
            return;
        // The tutorial is put out of the way before the start screen comes up, since that screen
        // reads the step and may show a tutorial of its own.
        GameSetting::SetTutorialCompleted(true);
        GameSetting::SetTutorialStep(8);
        if (!RunUntilStartScreen())
            return;
        StartPlaying();
        game->ChangeGameState(GameState::Win);
        harness.AdvanceSeconds(2.1);
        win = Shown<WinUI>();
        if (win)
            win->ChangeCoinEarn(25);
    }
    // Every skin priced in coins owned except these.
    void LeaveLocked(const std::vector<int>& locked) {
        const auto database = harness.Cache().Load<Upright::SkinDatabase>("databases/skins").Value();
        // Writes both answers, so the result does not depend on what the save held: with {2, 5}
        // those two become unowned and the other coin skins owned. An empty list leaves no coin
        // skin locked. Skins with IsBuyAds keep their state.
        for (const Upright::SkinData& skin : database->ListSKinDatas)
            if (!skin.IsBuyAds)
                Save().SetSkinBuyed(skin.ID, std::find(locked.begin(), locked.end(), skin.ID) == locked.end());
    }
    // Null means the win screen was missing, its button could not be pressed, or no offer came up.
    SkinRewardUI* Offer() {
        if (!win || !Press(win->ContinueButton()))
            return nullptr;
        // Cleared after the press, so the advert counts read by the tests cover only what happens
        // from the offer on.
        Ads().ClearRequests();
        return Shown<SkinRewardUI>();
    }
    WinUI* win = nullptr;
};

// The first three fields are the setup and offered is the expected result. The level reached is
// levelWon plus one.
struct OfferCase {
    int levelWon;  // the saved level before the win
    bool everyCoinSkinOwned;
    bool tutorialCompleted;
    bool offered;
};

class SkinRewardOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(SkinRewardOffer, ComesEveryFifthLevelFromTheTenthWhileACoinSkinIsLocked) {
    const OfferCase c = GetParam();
    WonLevel f(c.levelWon);
    ASSERT_NE(f.win, nullptr);
    // Replaces the value WonLevel set, which was needed to get this far. It counts from the press
    // on Continue in Offer.
    GameSetting::SetTutorialCompleted(c.tutorialCompleted);
    f.LeaveLocked(c.everyCoinSkinOwned ? std::vector<int>{} : std::vector<int>{2, 5});
    EXPECT_EQ(f.Offer() != nullptr, c.offered);
    EXPECT_EQ(f.Shown<TransitionUI>() == nullptr, c.offered) << "an offer holds the next level back";
}

// Each of the last four rows breaks one condition and keeps the others: 4 leads to 5, a multiple
// of five but below ten, and 10 leads to 11, past ten but no multiple of five.
INSTANTIATE_TEST_SUITE_P(Levels, SkinRewardOffer,
                         ::testing::Values(OfferCase{9, false, true, true},     // into 10
                                           OfferCase{14, false, true, true},    // 15
                                           OfferCase{19, false, true, true},    // 20
                                           OfferCase{9, true, true, false},     // nothing left to offer
                                           OfferCase{4, false, true, false},    // 5 is too early
                                           OfferCase{10, false, true, false},   // 11 is no fifth level
                                           OfferCase{9, false, false, false}));  // the tutorial runs

TEST(SkinRewardUI, OffersOneOfTheLockedCoinSkinsAndItsContinueGoesOnWithTheInterstitial) {
    WonLevel f(9);
    ASSERT_NE(f.win, nullptr);
    const std::vector<int> locked{1, 3, 6};
    f.LeaveLocked(locked);
    SkinRewardUI* reward = f.Offer();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->LevelText()->GetText(), "LEVEL 10") << "the level just reached";
    // The pick is random among three, so the test asks for membership and builds the expected
    // sprite name from the index.
    EXPECT_NE(std::find(locked.begin(), locked.end(), reward->RandomSkinIndex()), locked.end());
    EXPECT_EQ(reward->SkinImage()->Sprite(), "sprites/skins/skin_0" + std::to_string(reward->RandomSkinIndex()));
    EXPECT_TRUE(f.harness.GetWorld().FindComponents<Upright::SkinUI>().empty()) << "the shop was never made";
    EXPECT_NE(f.harness.GetWorld().Service<engine::UiSystem>().FindSprite(reward->SkinImage()->Sprite()).sprite, nullptr)
        << "the offered skin's icon is drawn all the same";
    const int offered = reward->RandomSkinIndex();
    ASSERT_TRUE(f.Press(reward->ContinueButton()));
    EXPECT_EQ(f.Shown<SkinRewardUI>(), nullptr);
    EXPECT_FALSE(f.Save().CheckSkinBuyed(offered));
    EXPECT_NE(f.Shown<TransitionUI>(), nullptr) << "the next level loads";
    // Level 10 is even and brings one request; the last test reaches 15 and gets none.
    EXPECT_EQ(f.Interstitials("win_ui"), 1u);
}

TEST(SkinRewardUI, TakingTheOfferOwnsAndEquipsTheSkinAndSkipsTheInterstitial) {
    WonLevel f(9);
    ASSERT_NE(f.win, nullptr);
    f.LeaveLocked({1, 3, 6});
    SkinRewardUI* reward = f.Offer();
    ASSERT_NE(reward, nullptr);
    const int offered = reward->RandomSkinIndex();
    ASSERT_TRUE(f.Press(reward->RewardButton()));
    EXPECT_EQ(f.Ads().CountRequests(EditorAdsManager::RequestKind::Rewarded, "reward_skin"), 1u);
    EXPECT_TRUE(f.Save().CheckSkinBuyed(offered));
    EXPECT_EQ(f.Save().GameData().PlayerBodyID, offered) << "on the bottle";
    EXPECT_NE(f.Shown<TransitionUI>(), nullptr);
    // The same level asks for an interstitial on Continue, so zero here comes from taking the
    // reward.
    EXPECT_EQ(f.Interstitials("win_ui"), 0u) << "a rewarded advert was watched in the level";
}

TEST(SkinRewardUI, AFailedAdvertGrantsNothingAndLeavesTheSameOfferUp) {
    WonLevel f(9);
    ASSERT_NE(f.win, nullptr);
    f.LeaveLocked({1, 3, 6});
    SkinRewardUI* reward = f.Offer();
    ASSERT_NE(reward, nullptr);
    const int offered = reward->RandomSkinIndex();
    // The answer has to be set before the press that requests the advert.
    f.Ads().SetNextRewardAnswer({AdsErrorCode::NoInternet, 0.0});
    ASSERT_TRUE(f.Press(reward->RewardButton()));
    // The same pointer and the same index are required, so a newly made offer or a second random
    // pick would fail.
    EXPECT_EQ(f.Shown<SkinRewardUI>(), reward);
    EXPECT_EQ(reward->RandomSkinIndex(), offered);
    EXPECT_FALSE(f.Save().CheckSkinBuyed(offered));
    EXPECT_TRUE(f.ClosePopup("PopupNoInternet")) << "the player is told there is no connection";
    EXPECT_EQ(f.Shown<SkinRewardUI>(), reward) << "and the offer is still up behind";
    EXPECT_EQ(f.Shown<TransitionUI>(), nullptr);
}

TEST(SkinRewardUI, AnOddLevelAsksForNoInterstitialOnEitherButton) {
    for (bool take : {false, true}) {
        // A new level for each button, because either press ends the offer.
        WonLevel f(14);
        ASSERT_NE(f.win, nullptr);
        f.LeaveLocked({2});
        SkinRewardUI* reward = f.Offer();
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->RandomSkinIndex(), 2) << "the one locked skin";
        ASSERT_TRUE(f.Press(take ? reward->RewardButton() : reward->ContinueButton()));
        EXPECT_NE(f.Shown<TransitionUI>(), nullptr);
        EXPECT_EQ(f.Interstitials("win_ui"), 0u);
    }
}

}  // namespace
