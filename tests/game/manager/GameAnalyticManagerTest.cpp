/*
 * Calls the static send functions and checks what they leave in the analytics and attribution
 * services of a world. The functions take no world, yet their records turn up in the one the
 * fixture owns. Tests compare names, parameters and order in memory, clearing both services
 * between the cases of a table. The last test directs both services to files and parses these line
 * by line.
 */
#include "game/manager/GameAnalyticManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"

namespace {

using Upright::GameAnalyticManager;
using Upright::MediationType;

class GameAnalyticManagerTest : public ::testing::Test {
  protected:
    engine::World world;
    // References into the world, which must be declared above them because members are initialised
    // in order of declaration.
    engine::AnalyticsService& analytics = world.Service<engine::AnalyticsService>();
    engine::AttributionService& attribution = world.Service<engine::AttributionService>();

    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics.Events())
            names.push_back(event.name);
        return names;
    }
    // Joins kind and name, as in "event:completed_level_1", so a record of the wrong kind fails
    // even if its name is right.
    std::vector<std::string> AttributionNames() const {
        std::vector<std::string> names;
        for (const auto& record : attribution.Records())
            names.push_back(record.kind + ":" + record.name);
        return names;
    }
};

TEST_F(GameAnalyticManagerTest, LevelEventsAreNumberedFromOneAndStopAtTheirLimits) {
    struct Case {
        int levelIndex;
        std::vector<std::string> analytics;
        std::vector<std::string> attribution;
    };
    // Each limit is tested on both sides. Index 19 is level 20, the last win sent to attribution,
    // and index 20 sends none. Index 99 is level 100, the last level for analytics, and index 100
    // sends nothing. Starts go to analytics alone.
    const std::vector<Case> cases = {
        {0, {"start_level_1", "win_level_1"}, {"event:completed_level_1"}},
        {19, {"start_level_20", "win_level_20"}, {"event:completed_level_20"}},
        {20, {"start_level_21", "win_level_21"}, {}},
        {99, {"start_level_100", "win_level_100"}, {}},
        {100, {}, {}},
    };
    for (const Case& c : cases) {
        // Both services gather records across calls, so without clearing a case would also see
        // those of the cases before it.
        analytics.ClearEvents();
        attribution.ClearRecords();
        GameAnalyticManager::SendStartLevel(c.levelIndex);
        GameAnalyticManager::SendWinLevel(c.levelIndex);
        EXPECT_EQ(AnalyticsNames(), c.analytics) << "level index " << c.levelIndex;
        EXPECT_EQ(AttributionNames(), c.attribution) << "level index " << c.levelIndex;
    }
}

TEST_F(GameAnalyticManagerTest, AdvertFunnelEventsGoToBothServicesAttributionFirst) {
    GameAnalyticManager::SendButtonAdInterClick();
    GameAnalyticManager::SendAdInterLoaded();
    GameAnalyticManager::SendAdInterDisplay();
    GameAnalyticManager::SendAdInterShowCount(20);
    // One above the limit: the call for 20 yields a name that ends in 20, this one yields nothing,
    // so eight calls leave seven events.
    GameAnalyticManager::SendAdInterShowCount(21);
    GameAnalyticManager::SendButtonAdRewardClick();
    GameAnalyticManager::SendAdRewardLoaded();
    GameAnalyticManager::SendAdRewardDisplay();
    const std::vector<std::string> expected = {"af_inters_ad_eligible",   "af_inters_api_called",
                                               "af_inters_displayed",     "af_inters_displayed_20",
                                               "af_rewarded_ad_eligible", "af_rewarded_api_called",
                                               "af_rewarded_ad_displayed"};
    EXPECT_EQ(AnalyticsNames(), expected) << "the 21st display is not counted";
    // Attribution must receive the same names in the same order, so its list is derived from the
    // analytics list by adding the kind.
    std::vector<std::string> attributed;
    for (const auto& name : expected)
        attributed.push_back("event:" + name);
    EXPECT_EQ(AttributionNames(), attributed);
    for (const auto& event : analytics.Events())
        EXPECT_TRUE(event.parameters.empty()) << event.name;
}

TEST_F(GameAnalyticManagerTest, AdRevenueReportsThePlatformOfItsMediationAndSixParameters) {
    struct Case {
        MediationType type;
        std::string platform;
        int code;
    };
    // The last row casts a number that is none of the three listed types: the platform becomes
    // empty and the code falls back to 1, the same as for AdMob.
    const std::vector<Case> cases = {{MediationType::Admob, "AdMob", 1},
                                     {MediationType::Max, "Applovin", 3},
                                     {MediationType::IronSource, "IronSource", 2},
                                     {static_cast<MediationType>(7), "", 1}};
    // Done once, ahead of the first revenue report; clearing the records between cases does not
    // call for another start.
    attribution.StartAdRevenue();
    for (const Case& c : cases) {
        analytics.ClearEvents();
        attribution.ClearRecords();
        // The second argument is the source of the advert, not its platform: it stays "Admob" in
        // each case while the platform follows the type.
        GameAnalyticManager::SendAdRevenue(c.type, "Admob", "US", "unit-7", "Interstitial", "win", 0.0025);
        // Fatal, because the next line takes the first record by index. It also shows that one
        // call makes a single report.
        ASSERT_EQ(attribution.Records().size(), 1u);
        const auto& report = attribution.Records()[0];
        EXPECT_EQ(report.kind, "adRevenue");
        EXPECT_EQ(report.name, c.platform);
        EXPECT_EQ(report.mediationNetwork, c.code);
        EXPECT_DOUBLE_EQ(report.revenue, 0.0025);
        EXPECT_EQ(report.currency, "USD");
        // Country and placement go to attribution alone. The whole map is compared, so an added or
        // missing entry fails too.
        EXPECT_EQ(report.values, (engine::AttributionService::Values{{"country", "US"},
                                                                     {"ad_unit", "unit-7"},
                                                                     {"ad_type", "Interstitial"},
                                                                     {"placement", "win"},
                                                                     {"ecpm_payload", "encrypt"}}));
        ASSERT_EQ(analytics.Events().size(), 1u);
        const auto& impression = analytics.Events()[0];
        EXPECT_EQ(impression.name, "ad_impression");
        // A parameter can hold text or a number, so literals are wrapped in std::string to be
        // compared as text. The platform is the mapped name, empty for the unknown type.
        const engine::AnalyticsService::Parameters expected = {{"ad_platform", c.platform},
                                                               {"ad_source", std::string("Admob")},
                                                               {"ad_unit_name", std::string("unit-7")},
                                                               {"ad_format", std::string("Interstitial")},
                                                               {"value", 0.0025},
                                                               {"currency", std::string("USD")}};
        EXPECT_EQ(impression.parameters, expected);
    }
}

TEST_F(GameAnalyticManagerTest, TheFilesHoldOneTimeStampedObjectALine) {
    // The process number keeps test runs at the same time out of each other's files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("upright-analytics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Both files are set before the first event, so that none is missed.
    ASSERT_TRUE(analytics.WriteTo(folder / "analytics.jsonl"));
    ASSERT_TRUE(attribution.WriteTo(folder / "attribution.jsonl"));
    attribution.StartAdRevenue();
    GameAnalyticManager::SendStartLevel(2);
    // One step between the two calls gives them different frame numbers, 0 and 1.
    world.Step(1.0 / 60.0);
    // The unit name contains a line break and quotes, which must be escaped to keep the object on
    // one line. The tiny revenue checks that the number survives being written as text.
    GameAnalyticManager::SendAdRevenue(MediationType::Admob, "Admob", "US", "unit\n\"7\"", "Banner", "Banner",
                                       1e-6);

    // Parses each physical line by itself, so an object spread over two lines makes the parser
    // throw and the test fail. Reading while the services still exist also shows that the lines
    // have reached the file.
    auto lines = [](const std::filesystem::path& file) {
        std::vector<nlohmann::json> read;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            read.push_back(nlohmann::json::parse(line));
        return read;
    };
    // Date and time joined by T, exactly three digits of milliseconds, and a Z for UTC.
    const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    const auto analyticsLines = lines(folder / "analytics.jsonl");
    ASSERT_EQ(analyticsLines.size(), 2u);
    EXPECT_EQ(analyticsLines[0]["event"], "start_level_3");
    EXPECT_EQ(analyticsLines[0]["frame"], 0);
    // An event without parameters leaves the key out instead of writing an empty object.
    EXPECT_FALSE(analyticsLines[0].contains("parameters"));
    EXPECT_EQ(analyticsLines[1]["event"], "ad_impression");
    EXPECT_EQ(analyticsLines[1]["frame"], 1);
    EXPECT_EQ(analyticsLines[1]["parameters"]["ad_unit_name"], "unit\n\"7\"");
    EXPECT_DOUBLE_EQ(analyticsLines[1]["parameters"]["value"].get<double>(), 1e-6);
    const auto attributionLines = lines(folder / "attribution.jsonl");
    // The level start went to analytics alone, so this file holds just the revenue report.
    ASSERT_EQ(attributionLines.size(), 1u);
    EXPECT_EQ(attributionLines[0]["kind"], "adRevenue");
    EXPECT_EQ(attributionLines[0]["values"]["ecpm_payload"], "encrypt");
    for (const auto& line : analyticsLines)
        EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), stamp)) << line.dump();
    std::filesystem::remove_all(folder);
}

}  // namespace
