#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/AttributionService.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using Upright::GameSession;
using Upright::GameState;
using Upright::Testing::GameplayFixture;

std::vector<std::string> EventsIn(const std::filesystem::path& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        names.push_back(nlohmann::json::parse(line).value("event", ""));
    return names;
}

TEST(AnalyticsFile, APlayedLevelIsReportedInTheDataFolder) {
    GameplayFixture f(2);
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilState(GameState::Ready));
    f.game->ChangeGameState(GameState::Start);
    f.harness.StepFrames(60);
    f.StartPlaying();
    f.harness.StepFrames(2);
    EXPECT_EQ(EventsIn(f.dataFolder / GameSession::kAnalyticsFile),
              (std::vector<std::string>{"start_level_3"}));
}

TEST(AnalyticsFile, TheAttributionSdkIsStartedWithTheShippedPlaceholderKeys) {
    GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    f.harness.StepFrames(2);
    auto& attribution = f.harness.GetWorld().Service<engine::AttributionService>();
    EXPECT_TRUE(attribution.IsStarted());
    EXPECT_TRUE(attribution.HasDeveloperKey());
    EXPECT_FALSE(f.log.Contains(engine::LogLevel::Info, "PLACEHOLDER"));
}

}  // namespace
