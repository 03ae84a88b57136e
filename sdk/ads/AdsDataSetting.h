#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace MorvaneSdk::GameTool::Ads {

enum class SDKType : int32_t { None = 0, Admob = 1 };

// The unit ids and test devices of one mobile platform.
struct AdsDataPlatform {
    std::string BanerUnitID;
    std::string RewardUnitID;
    std::string InterstitialUnitID;
    std::vector<std::string> TestDevicesID;
    std::vector<std::string> TestDevicesGAID;
};

struct AdSdkDataSetting {
    bool IsTagForChild = false;
    bool IsUseRemoteCfgAdsInterval = false;
    std::string AdsIntervalKey = "Key";
    bool AutoLoadBannerAdOnStartup = true;
    AdsDataPlatform Android;
    AdsDataPlatform IOS;
};

struct AdsData {
    bool IsUseOpenApp = false;
    std::string OpenAppIdAndroid;
    std::string OpenAppIdIos;
    SDKType Type = SDKType::None;
    Ads::AdSdkDataSetting AdSdkDataSetting;
};

// The advert settings. The unit ids are the studio's and are kept out of the repository's code and
// scenes: they come from the service settings files (services.json, keys below; the shipped file
// holds placeholders), read on every LoadInstance, so a changed file counts at the next start.
// Only the Android block is filled; the game reads only it, on every platform.
struct AdsDataSetting {
    static constexpr const char* fileName = "Ads Data Setting";

    static constexpr const char* kBannerUnitIdSetting = "adsBannerUnitId";
    static constexpr const char* kInterstitialUnitIdSetting = "adsInterstitialUnitId";
    static constexpr const char* kRewardedUnitIdSetting = "adsRewardedUnitId";
    static constexpr const char* kAppOpenUnitIdSetting = "adsAppOpenUnitId";
    // Comma-separated.
    static constexpr const char* kTestDeviceIdsSetting = "adsTestDeviceIds";

    Ads::AdsData AdsData;

    // From the current world's service settings; empty ids without a world.
    static AdsDataSetting LoadInstance();
};

}  // namespace MorvaneSdk::GameTool::Ads
