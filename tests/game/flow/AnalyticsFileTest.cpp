#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/AttributionService.h"
#include "game/ui/WinUI.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using Upright::GameSession;
using Upright::GameState;
using Upright::Testing::GameplayFixture;

std::vector<nlohmann::json> LinesOf(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::vector<std::string> EventsIn(const std::filesystem::path& file) {
    std::vector<std::string> names;
    for (const nlohmann::json& line : LinesOf(file))
        names.push_back(line.value("event", ""));
    return names;
}

// The attribution file also records the SDK's own callbacks; only the game's events count here.
std::vector<std::string> AttributionEventsIn(const std::filesystem::path& file) {
    std::vector<std::string> names;
    for (const nlohmann::json& line : LinesOf(file))
        if (line.value("kind", "") == "event")
            names.push_back(line.value("name", ""));
    return names;
}

// The first level played and won the way LevelCycle wins it: the designer's file shows its start
// and its win under their names, numbered from one.
TEST(AnalyticsFile, AWonLevelIsReportedInTheDataFolder) {
    GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    f.harness.StepFrames(60);
    f.StartPlaying();
    ASSERT_TRUE(f.RunUntilLanded());
    f.Tap();
    ASSERT_TRUE(f.RunUntilState(GameState::Win));
    f.harness.AdvanceSeconds(3.0);
    auto* win = f.Shown<Upright::WinUI>();
    ASSERT_NE(win, nullptr);
    win->BtnContinue_Click();
    f.harness.StepFrames(2);
    EXPECT_EQ(EventsIn(f.dataFolder / GameSession::kAnalyticsFile),
              (std::vector<std::string>{"start_level_1", "win_level_1"}));
    EXPECT_EQ(AttributionEventsIn(f.dataFolder / GameSession::kAttributionFile),
              (std::vector<std::string>{"completed_level_1"}));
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
