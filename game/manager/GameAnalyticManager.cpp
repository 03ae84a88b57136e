#include "game/manager/GameAnalyticManager.h"

#include <string>

#include "engine/platform/AnalyticsService.h"

namespace Upright {

void GameAnalyticManager::SendStartLevel(int levelIndex) {
    if (levelIndex >= 100)
        return;
    engine::AnalyticsService::LogEvent(engine::AnalyticsService::Channel::Analytics,
                                       "start_level_" + std::to_string(levelIndex + 1));
}

}  // namespace Upright
