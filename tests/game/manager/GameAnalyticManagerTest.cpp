#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/AnalyticsService.h"
#include "game/manager/GameAnalyticManager.h"

namespace {

using engine::AnalyticsService;
using Upright::GameAnalyticManager;

std::vector<std::string> Sent() {
    std::vector<std::string> names;
    for (const AnalyticsService::Event& event : AnalyticsService::Events())
        names.push_back(std::string(event.channel == AnalyticsService::Channel::Analytics ? "analytics "
                                                                                          : "attribution ") +
                        event.name);
    return names;
}

struct WinCase {
    int levelIndex;
    std::vector<std::string> sent;
};

class WinLevelEvents : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinLevelEvents, AreNumberedFromOneAndStopAtTheirLimits) {
    AnalyticsService::Clear();
    GameAnalyticManager::SendWinLevel(GetParam().levelIndex);
    EXPECT_EQ(Sent(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WinLevelEvents,
    ::testing::Values(WinCase{0, {"analytics win_level_1", "attribution completed_level_1"}},
                      WinCase{19, {"analytics win_level_20", "attribution completed_level_20"}},
                      WinCase{20, {"analytics win_level_21"}}, WinCase{99, {"analytics win_level_100"}},
                      WinCase{100, {}}));

TEST(GameAnalyticManager, AdvertFunnelEventsGoToAttributionThenAnalytics) {
    AnalyticsService::Clear();
    GameAnalyticManager::SendButtonAdRewardClick();
    GameAnalyticManager::SendButtonAdInterClick();
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "attribution af_rewarded_ad_eligible", "analytics af_rewarded_ad_eligible",
                          "attribution af_inters_ad_eligible", "analytics af_inters_ad_eligible"}));
}

}  // namespace
