/*
 * Checks the ads manager used in the editor, which contacts no network: it logs and records each
 * request and answers it itself. Requests are granted at once unless a test has set the next
 * reward's answer, made of an optional error code and a delay in seconds. Delayed answers arrive
 * as the harness advances time.
 */
#include "sdk/ads/EditorAdsManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "sdk/ads/AdsPlacement.h"

namespace {

using MorvaneSdk::GameTool::Ads::AdsErrorCode;
using MorvaneSdk::GameTool::Ads::AdsPlacement;
using MorvaneSdk::GameTool::Ads::EditorAdsManager;
using MorvaneSdk::GameTool::Ads::IBaseAdsManager;

struct EditorAdsManagerTest : ::testing::Test {
    EditorAdsManagerTest() : ads(harness.GetWorld().CreateObject("Ads").AddComponent<EditorAdsManager>()) {}

    void Reward(const char* placement) {
        ads.ShowRewardAds(
            placement, [this] { answers.push_back("earned"); },
            [this](AdsErrorCode code) { answers.push_back(ToString(code)); });
    }

    engine::MemoryLogSink log;
    // Must stay declared before `ads`: members are initialised in declaration order, and the
    // reference is bound to a component in this harness's world.
    engine::Harness harness{UPRIGHT_SOURCE_DIR "/tests/fixtures/ui"};
    EditorAdsManager& ads;
    std::vector<std::string> answers;
};

TEST_F(EditorAdsManagerTest, LogsAndGrantsEveryRequestAtOnce) {
    EXPECT_EQ(IBaseAdsManager::Current(), &ads) << "the manager the screens reach";
    EXPECT_FALSE(ads.CompletedChecking()->IsCcompleted);
    ads.Init();
    EXPECT_TRUE(ads.CompletedChecking()->IsCcompleted);
    ads.ShowBanner(true);
    int interstitials = 0;
    ads.ShowInterstitialAds(
        AdsPlacement::WinUI, [&] { ++interstitials; }, nullptr);
    ads.ShowInterstitialAdsResume(
        AdsPlacement::Foreground, [&] { ++interstitials; }, nullptr);
    // Null callbacks are accepted; the request is still logged and recorded.
    ads.ShowInterstitialAds(AdsPlacement::LoseUI, nullptr, nullptr);
    Reward(AdsPlacement::Revive);
    ads.ShowRewardAds(AdsPlacement::WinRewardX2, nullptr, nullptr);
    EXPECT_EQ(interstitials, 2);
    EXPECT_EQ(answers, std::vector<std::string>{"earned"});
    for (const char* text :
         {"Init Ads Editor Successed", "*Editor* Show Banner: True (Editor is Hide Banner)",
          "Show Interstitial Ads in win_ui Successed.", "Show Interstitial Ads in foreground Successed.",
          "Show Reward Ads in revive Successed."})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, text)) << text;
    EXPECT_EQ(ads.CountRequests(EditorAdsManager::RequestKind::Interstitial, "lose_ui"), 1u);
    // Three interstitials and two rewards; neither Init nor the banner call adds an entry.
    EXPECT_EQ(ads.Requests().size(), 5u);
}

TEST_F(EditorAdsManagerTest, TheNextRewardCanFailWithEachCodeThenRewardsAreGrantedAgain) {
    for (AdsErrorCode code : {AdsErrorCode::Unknow, AdsErrorCode::NoVideoAds, AdsErrorCode::DisplayFaile,
                              AdsErrorCode::NoInternet}) {
        // The answer set here serves one request only, so it is set again for each code, and the
        // request after the loop is earned.
        ads.SetNextRewardAnswer({code, 0.0});
        Reward(AdsPlacement::Revive);
    }
    Reward(AdsPlacement::Revive);
    EXPECT_EQ(answers,
              (std::vector<std::string>{"Unknow", "NoVideoAds", "DisplayFaile", "NoInternet", "earned"}));
    ads.SetNextRewardAnswer({AdsErrorCode::NoInternet, 0.0});
    ads.ShowRewardAds(AdsPlacement::Revive, nullptr, nullptr);  // a refusal nobody listens to
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(EditorAdsManagerTest, ARewardCanTakeTimeAndANewRequestReplacesTheOneOnShow) {
    // No error code means the reward is earned, here after one second.
    ads.SetNextRewardAnswer({std::nullopt, 1.0});
    Reward(AdsPlacement::Revive);
    EXPECT_TRUE(ads.IsShowingReward());
    harness.AdvanceSeconds(0.5);
    EXPECT_TRUE(answers.empty());
    EXPECT_NEAR(ads.RewardSecondsLeft(), 0.5, 0.02);
    // Brings the total to 1.1 s, just past the delay.
    harness.AdvanceSeconds(0.6);
    EXPECT_EQ(answers, std::vector<std::string>{"earned"});
    EXPECT_FALSE(ads.IsShowingReward());

    answers.clear();
    // The first request uses up this answer, so the one that replaces it falls back to the default
    // and is granted at once.
    ads.SetNextRewardAnswer({AdsErrorCode::DisplayFaile, 1.0});
    ads.ShowRewardAds(
        AdsPlacement::Revive, [this] { answers.push_back("first"); }, nullptr);
    Reward(AdsPlacement::WinRewardX2);  // at once: replaces the first
    // Runs well past the replaced request's one-second delay, so a late answer from it would have
    // had time to arrive.
    harness.AdvanceSeconds(2.0);
    EXPECT_EQ(answers, std::vector<std::string>{"earned"}) << "only the request on show is answered";
}

}  // namespace
