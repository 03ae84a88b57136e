/*
 * Turns game events into named messages for the analytics and attribution services. The public
 * operations build an event name, apply a limit where there is one, and pass it to small helpers
 * that look up the current world at each call. Levels arrive as zero-based indexes and are
 * reported counting from one. Advert revenue takes its own path, because each service gets a
 * differently shaped record.
 */
#include "game/manager/GameAnalyticManager.h"

#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"

namespace Upright {
namespace {

// The two level limits are compared with zero-based indexes using less-than, so 100 lets indexes 0
// to 99 through, reported as levels 1 to 100.
constexpr int kReportedLevels = 100;
constexpr int kAttributedLevels = 20;
// Compared with a count, not an index, and inclusive: display 20 is still sent, display 21 is not.
constexpr int kCountedDisplays = 20;

void Analytics(const std::string& name, engine::AnalyticsService::Parameters parameters = {}) {
    if (auto* world = engine::World::Current())
        world->Service<engine::AnalyticsService>().LogEvent(name, std::move(parameters));
}

void Attribution(const std::string& name) {
    if (auto* world = engine::World::Current())
        world->Service<engine::AttributionService>().SendEvent(name);
}

void Both(const std::string& name) {
    Attribution(name);
    Analytics(name);
}

std::string Numbered(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

const char* AdPlatformName(MediationType type) {
    switch (type) {
        case MediationType::Admob:
            return "AdMob";
        case MediationType::Max:
            return "Applovin";
        case MediationType::IronSource:
            return "IronSource";
    }
    // A value outside the enumerators yields an empty name, whereas the numeric code below falls
    // back to 1, the same as Admob.
    return "";
}

// The attribution SDK's own numbering of mediation networks.
int MediationNetworkCode(MediationType type) {
    switch (type) {
        case MediationType::Admob:
            return 1;
        case MediationType::Max:
            return 3;
        case MediationType::IronSource:
            return 2;
    }
    return 1;
}

}  // namespace

void GameAnalyticManager::SendStartLevel(int levelIndex) {
    // Index 4 is sent as start_level_5; index 100 and above send nothing.
    if (levelIndex < kReportedLevels)
        Analytics(Numbered("start_level_", levelIndex + 1));
}

void GameAnalyticManager::SendWinLevel(int levelIndex) {
    if (levelIndex >= kReportedLevels)
        return;
    // Analytics covers more levels than attribution: index 19 sends win_level_20 and
    // completed_level_20, index 20 sends win_level_21 alone. The two services use different event
    // names here, so Both does not fit.
    Analytics(Numbered("win_level_", levelIndex + 1));
    if (levelIndex < kAttributedLevels)
        Attribution(Numbered("completed_level_", levelIndex + 1));
}

void GameAnalyticManager::SendButtonAdInterClick() {
    Both("af_inters_ad_eligible");
}

void GameAnalyticManager::SendAdInterLoaded() {
    Both("af_inters_api_called");
}

void GameAnalyticManager::SendAdInterDisplay() {
    Both("af_inters_displayed");
}

void GameAnalyticManager::SendAdInterShowCount(int count) {
    if (count <= kCountedDisplays)
        Both(Numbered("af_inters_displayed_", count));
}

void GameAnalyticManager::SendButtonAdRewardClick() {
    Both("af_rewarded_ad_eligible");
}

void GameAnalyticManager::SendAdRewardLoaded() {
    Both("af_rewarded_api_called");
}

void GameAnalyticManager::SendAdRewardDisplay() {
    Both("af_rewarded_ad_displayed");
}

void GameAnalyticManager::SendAdRevenue(MediationType mediationType, const std::string& networdName,
                                        const std::string& country, const std::string& adUnitID,
                                        const std::string& adsFormat, const std::string& placement,
                                        double value) {
    // These extras go to the attribution service only. Country and placement are not part of the
    // analytics record, which in turn carries the ad source.
    const engine::AttributionService::Values additional = {{"country", country},
                                                           {"ad_unit", adUnitID},
                                                           {"ad_type", adsFormat},
                                                           {"placement", placement},
                                                           {"ecpm_payload", "encrypt"}};
    const std::string platform = AdPlatformName(mediationType);
    engine::AnalyticsService::Parameters parameters = {
        {"ad_platform", platform}, {"ad_source", networdName}, {"ad_unit_name", adUnitID},
        {"ad_format", adsFormat},  {"value", value},           {"currency", std::string("USD")}};
    // The world is tested here because this call bypasses the Attribution helper, which sends only
    // a name.
    if (auto* world = engine::World::Current())
        world->Service<engine::AttributionService>().LogAdRevenue(
            platform, MediationNetworkCode(mediationType), value, "USD", additional);
    // The parameters are moved away here, so they must not be read after this call.
    Analytics("ad_impression", std::move(parameters));
}

}  // namespace Upright
