/*
 * Builds the advert settings afresh on each call from the current world's service settings,
 * splitting the test device list into separate ids.
 */
#include "sdk/ads/AdsDataSetting.h"

#include <sstream>

#include "engine/core/World.h"
#include "engine/platform/ServiceSettings.h"

namespace MorvaneSdk::GameTool::Ads {
namespace {

// Trims spaces and drops blank entries, so "a, ,b " gives "a" and "b", and an empty list gives no
// items.
std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> items;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        const size_t first = item.find_first_not_of(' ');
        const size_t last = item.find_last_not_of(' ');
        if (first != std::string::npos)
            items.push_back(item.substr(first, last - first + 1));
    }
    return items;
}

}  // namespace

AdsDataSetting AdsDataSetting::LoadInstance() {
    AdsDataSetting setting;
    engine::World* world = engine::World::Current();
    // Without a world the defaults stand, so Type stays None and IsUseOpenApp stays false.
    if (!world)
        return setting;
    const auto& settings = world->Service<engine::ServiceSettings>();
    AdsDataPlatform& android = setting.AdsData.AdSdkDataSetting.Android;
    android.BanerUnitID = settings.Get(kBannerUnitIdSetting);
    android.InterstitialUnitID = settings.Get(kInterstitialUnitIdSetting);
    android.RewardUnitID = settings.Get(kRewardedUnitIdSetting);
    android.TestDevicesGAID = SplitList(settings.Get(kTestDeviceIdsSetting));
    setting.AdsData.OpenAppIdAndroid = settings.Get(kAppOpenUnitIdSetting);
    // There is no separate switch: app-open adverts count as used exactly when their id is not
    // empty.
    setting.AdsData.IsUseOpenApp = !setting.AdsData.OpenAppIdAndroid.empty();
    setting.AdsData.Type = SDKType::Admob;
    return setting;
}

}  // namespace MorvaneSdk::GameTool::Ads
