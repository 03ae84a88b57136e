#include "game/manager/GameAnalyticManager.h"

#include <string>

#include "engine/platform/AnalyticsService.h"

namespace Upright {
namespace {

using engine::AnalyticsService;

constexpr int kReportedLevels = 100;
constexpr int kAttributedLevels = 20;

void SendBoth(const std::string& name) {
    AnalyticsService::LogEvent(AnalyticsService::Channel::Attribution, name);
    AnalyticsService::LogEvent(AnalyticsService::Channel::Analytics, name);
}

}  // namespace

void GameAnalyticManager::SendStartLevel(int levelIndex) {
    if (levelIndex >= kReportedLevels)
        return;
    AnalyticsService::LogEvent(AnalyticsService::Channel::Analytics,
                               "start_level_" + std::to_string(levelIndex + 1));
}

void GameAnalyticManager::SendWinLevel(int levelIndex) {
    if (levelIndex >= kReportedLevels)
        return;
    const std::string number = std::to_string(levelIndex + 1);
    AnalyticsService::LogEvent(AnalyticsService::Channel::Analytics, "win_level_" + number);
    if (levelIndex < kAttributedLevels)
        AnalyticsService::LogEvent(AnalyticsService::Channel::Attribution, "completed_level_" + number);
}

void GameAnalyticManager::SendButtonAdInterClick() {
    SendBoth("af_inters_ad_eligible");
}

void GameAnalyticManager::SendButtonAdRewardClick() {
    SendBoth("af_rewarded_ad_eligible");
}

}  // namespace Upright
