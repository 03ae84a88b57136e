#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <set>

#include "engine/platform/AttributionService.h"
#include "engine/platform/ServiceSettings.h"
#include "game/ui/WinUI.h"
#include "tests/game/flow/GameplayFixture.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using Upright::GameSession;
using Upright::GameState;
using Upright::Testing::GameplayFixture;
using Upright::Testing::ScreenFixture;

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

// Plays the first level from the start screen to its win screen (a second after the start screen, so
// that the first adverts have loaded); none when a step fails.
Upright::WinUI* WinTheFirstLevel(GameplayFixture& f) {
    if (!f.loaded || !f.RunUntilStartScreen() || !f.RunUntilRemoteConfigured())
        return nullptr;
    f.harness.AdvanceSeconds(1.0);
    f.StartPlaying();
    if (!f.RunUntilLanded())
        return nullptr;
    f.Tap();
    if (!f.RunUntilState(GameState::Win))
        return nullptr;
    f.harness.AdvanceSeconds(3.0);
    return f.Shown<Upright::WinUI>();
}

// The first level played and won the way LevelCycle wins it: the designer's file shows its start
// and its win under their names, numbered from one.
TEST(AnalyticsFile, AWonLevelIsReportedInTheDataFolder) {
    GameplayFixture f;
    Upright::WinUI* win = WinTheFirstLevel(f);
    ASSERT_NE(win, nullptr);
    win->BtnContinue_Click();
    f.harness.StepFrames(2);
    EXPECT_EQ(EventsIn(f.dataFolder / GameSession::kAnalyticsFile),
              (std::vector<std::string>{"start_level_1", "win_level_1"}));
    EXPECT_EQ(AttributionEventsIn(f.dataFolder / GameSession::kAttributionFile),
              (std::vector<std::string>{"completed_level_1"}));
}

std::string TextOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in `all` that are also in `wanted`, in order.
std::vector<std::string> Only(const std::vector<std::string>& all, const std::set<std::string>& wanted) {
    std::vector<std::string> kept;
    std::copy_if(all.begin(), all.end(), std::back_inserter(kept),
                 [&](const std::string& name) { return wanted.count(name) > 0; });
    return kept;
}

// The first level won with adverts on and its coins doubled by a rewarded advert, as a player plays
// it: the files hold only names the game's reports define, the level and the rewarded funnel in
// their order, and one revenue report per paid advert with its parameters. No unit id is written
// whole.
TEST(AnalyticsFile, AWonLevelWithItsCoinsDoubledByAnAdvertShowsTheFunnel) {
    ScreenFixture f(0, [](GameSession::Setup& setup) {
        setup.offlineAds = false;
        setup.standIns.remoteConfigFile = UPRIGHT_SOURCE_DIR "/tests/fixtures/services/ads_on.json";
    });
    Upright::WinUI* win = WinTheFirstLevel(f);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(f.Press(win->RewardX2Button()));
    f.harness.AdvanceSeconds(6.0);  // the advert plays for five seconds, then pays
    if (f.Shown<Upright::WinUI>())
        ASSERT_TRUE(f.Press(win->ContinueButton()));
    f.harness.StepFrames(2);

    const auto analyticsFile = f.dataFolder / GameSession::kAnalyticsFile;
    const std::vector<std::string> events = EventsIn(analyticsFile);
    const std::set<std::string> known = {"start_level_1",
                                         "win_level_1",
                                         "af_inters_ad_eligible",
                                         "af_inters_api_called",
                                         "af_inters_displayed",
                                         "af_inters_displayed_1",
                                         "af_rewarded_ad_eligible",
                                         "af_rewarded_api_called",
                                         "af_rewarded_ad_displayed",
                                         "ad_impression"};
    for (const std::string& name : events)
        EXPECT_EQ(known.count(name), 1u) << name << " is no event of the game's reports";
    EXPECT_EQ(
        Only(events, {"start_level_1", "win_level_1", "af_rewarded_ad_eligible", "af_rewarded_ad_displayed"}),
        (std::vector<std::string>{"start_level_1", "af_rewarded_ad_eligible", "af_rewarded_ad_displayed",
                                  "win_level_1"}));
    EXPECT_EQ(Only(events, {"af_inters_ad_eligible", "af_inters_displayed"}), std::vector<std::string>{})
        << "the first level won is odd: no interstitial is considered";
    EXPECT_GE(std::count(events.begin(), events.end(), "af_rewarded_api_called"), 2)
        << "one rewarded advert loaded at the start, the next after the one shown closed";

    // The rewarded impression's report: six parameters, the masked unit, the advert's value in dollars.
    const nlohmann::json* rewarded = nullptr;
    const std::vector<nlohmann::json> lines = LinesOf(analyticsFile);
    for (const nlohmann::json& line : lines)
        if (line.value("event", "") == "ad_impression" &&
            line["parameters"].value("ad_format", "") == "Rewarded")
            rewarded = &line;
    ASSERT_NE(rewarded, nullptr);
    const nlohmann::json& p = (*rewarded)["parameters"];
    EXPECT_EQ(p.size(), 6u) << p.dump();
    EXPECT_EQ(p.value("ad_platform", ""), "AdMob");
    EXPECT_EQ(p.value("ad_source", ""), "Admob");
    EXPECT_EQ(p.value("ad_format", ""), "Rewarded");
    EXPECT_EQ(p.value("currency", ""), "USD");
    EXPECT_NEAR(p.value("value", 0.0), 0.0015, 1e-9) << "1500 micro-units";
    EXPECT_EQ(p.value("ad_unit_name", ""), engine::MaskedSecret("PLACEHOLDER_REWARDED_UNIT_ID"));

    bool revenueReported = false;
    for (const nlohmann::json& line : LinesOf(f.dataFolder / GameSession::kAttributionFile))
        if (line.value("kind", "") == "adRevenue" && line.dump().find("win_reward_x2") != std::string::npos)
            revenueReported = true;
    EXPECT_TRUE(revenueReported) << "the attribution file's revenue report names the placement";

    for (const char* unit : {"PLACEHOLDER_BANNER_UNIT_ID", "PLACEHOLDER_INTERSTITIAL_UNIT_ID",
                             "PLACEHOLDER_REWARDED_UNIT_ID", "PLACEHOLDER_ATTRIBUTION_DEVELOPER_KEY"})
        for (const char* file : {GameSession::kAnalyticsFile, GameSession::kAttributionFile})
            EXPECT_EQ(TextOf(f.dataFolder / file).find(unit), std::string::npos) << unit << " in " << file;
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
