#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/manager/FirebaseManager.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/StartUI.h"
#include "sdk/ads/AppOpenAdManager.h"
#include "sdk/ads/EditorAdsManager.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using MorvaneSdk::GameTool::Ads::AppOpenAdManager;
using MorvaneSdk::GameTool::Ads::EditorAdsManager;
using Upright::CanvasManager;
using Upright::FirebaseManager;
using Upright::GameState;
using Upright::Testing::GameplayFixture;

struct Launch {
    bool firstOpen;      // nothing stored under "FIRST_OPEN_APP" yet
    bool remoteFlag;     // show_open_ads_first_open
    int appOpenCalls;    // ShowAppOpenAd requests
    bool canShowResume;  // IsCanShowResume once the loading has closed, before any Play
};

class CanvasManagerLaunch : public ::testing::TestWithParam<Launch> {};

TEST_P(CanvasManagerLaunch, LoadingClosesAfterTheAppOpenRuleAndTheFirstOpenIsStored) {
    const Launch launch = GetParam();
    GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    if (!launch.firstOpen)
        engine::Prefs::SetInt(CanvasManager::FirstOpenAppKey, 1);
    FirebaseManager::Instance()->show_open_ads_first_open = launch.remoteFlag;
    ASSERT_TRUE(f.RunUntilStartScreen());
    EXPECT_EQ(AppOpenAdManager::Instance()->ShowAppOpenAdCalls(), launch.appOpenCalls);
    EXPECT_EQ(AppOpenAdManager::Instance()->IsCanShowResume, launch.canShowResume);
    EXPECT_EQ(engine::Prefs::GetInt(CanvasManager::FirstOpenAppKey, 0), 1);
    EXPECT_TRUE(EditorAdsManager::Instance()->IsBannerShown())
        << "the banner comes up with the loading's close";
}

INSTANTIATE_TEST_SUITE_P(FirstAndLaterRuns, CanvasManagerLaunch,
                         ::testing::Values(Launch{true, false, 0, false}, Launch{true, true, 1, false},
                                           Launch{false, false, 1, true}, Launch{false, true, 1, true}));

TEST(CanvasManager, StartShowsUnderTheLoadingThenEveryFreshReadyMovesOnToStart) {
    GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    // The start screen is built under the loading (Start) once the screens have loaded; the saved
    // level's map, asked for after them, arrives next (its Ready shows nothing while loading); the
    // loading's close, once its bar has run, enters Ready, and the start screen it shows moves the
    // state on to Start from inside that announcement.
    EXPECT_EQ(f.announced, (std::vector<GameState>{GameState::Start, GameState::Ready, GameState::Start,
                                                   GameState::Ready}));
    EXPECT_NE(f.Shown<Upright::StartUI>(), nullptr);
    EXPECT_EQ(f.game->GetGameState(), GameState::Start);

    f.announced.clear();
    f.game->ChangeGameState(GameState::Ready);
    EXPECT_EQ(f.game->GetGameState(), GameState::Start);
    EXPECT_EQ(f.announced, (std::vector<GameState>{GameState::Start, GameState::Ready}));
}

// The loading's bar runs its half over 2 s at least: checks complete from the start keep it up for
// those 2 s.
TEST(CanvasManager, TheLoadingStaysUpItsTwoSeconds) {
    GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    f.harness.AdvanceSeconds(CanvasManager::kLoadingSeconds - 0.05);
    EXPECT_FALSE(f.canvas->IsLoadFirstUI());
    f.harness.AdvanceSeconds(0.1);
    EXPECT_TRUE(f.canvas->IsLoadFirstUI());
}

// Each of the three checks owns a third of the 2 s: the two complete from the start use none of
// theirs, which the panel spends after the last one completes.
TEST(CanvasManager, APendingCheckKeepsTheLoadingUpUntilItCompletes) {
    GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    f.game->IsLoadComleted->IsCcompleted = false;
    f.harness.AdvanceSeconds(CanvasManager::kLoadingSeconds + 1.0);
    EXPECT_FALSE(f.canvas->IsLoadFirstUI());
    EXPECT_EQ(f.game->GetGameState(), GameState::Ready)
        << "the map arrived under the loading, after the start screen was built there";
    EXPECT_NE(f.Shown<Upright::StartUI>(), nullptr);
    f.announced.clear();
    f.game->IsLoadComleted->IsCcompleted = true;
    const double unused = CanvasManager::kLoadingSeconds * 2.0 / 3.0;
    f.harness.AdvanceSeconds(unused - 0.05);
    EXPECT_FALSE(f.canvas->IsLoadFirstUI());
    f.harness.AdvanceSeconds(0.1);
    EXPECT_TRUE(f.canvas->IsLoadFirstUI());
    EXPECT_EQ(f.announced, (std::vector<GameState>{GameState::Start, GameState::Ready}));
}

TEST(CanvasManager, AReviveGoesStraightBackToPlayWithoutTheStartScreen) {
    GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    f.StartPlaying();
    f.announced.clear();
    f.game->Revived();
    EXPECT_EQ(f.announced, (std::vector<GameState>{GameState::Play, GameState::Play}));
    EXPECT_EQ(f.game->GetGameState(), GameState::Play);
}

}  // namespace
