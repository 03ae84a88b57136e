#include "game/manager/SetupAppsFlyerManager.h"

#include "engine/platform/ServiceSettings.h"

namespace Upright {

// The SDK calls this component back with conversion data for the whole run, and the adverts it
// attributes start in the launch scene: it outlives the scene it is placed in.
void SetupAppsFlyerManager::OnCreate() {
    GetWorld().KeepAcrossSceneLoads(Owner());
    const auto& settings = GetWorld().Service<engine::ServiceSettings>();
    _devkey = settings.Get(kDeveloperKeySetting);
    _appID = settings.Get(kApplicationIdSetting);
}

void SetupAppsFlyerManager::OnStart() {
    engine::AttributionService& sdk = Sdk();
    sdk.SetIsDebug(isDebug);
    sdk.InitSdk(_devkey, _appID, getConversionData ? this : nullptr);
    sdk.StartSdk();
    sdk.StartAdRevenue();
    sdk.SetAdRevenueDebug(isDebug);
}

// The parsed maps are not used: the callbacks are only traced in the SDK's debug log.
void SetupAppsFlyerManager::OnConversionDataSuccess(const std::string& data) {
    Sdk().DebugLog("didReceiveConversionData", data);
    (void)engine::AttributionService::ParseCallbackString(data);
}

void SetupAppsFlyerManager::OnConversionDataFail(const std::string& error) {
    Sdk().DebugLog("didReceiveConversionDataWithError", error);
}

void SetupAppsFlyerManager::OnAppOpenAttribution(const std::string& data) {
    Sdk().DebugLog("onAppOpenAttribution", data);
    (void)engine::AttributionService::ParseCallbackString(data);
}

void SetupAppsFlyerManager::OnAppOpenAttributionFailure(const std::string& error) {
    Sdk().DebugLog("onAppOpenAttributionFailure", error);
}

engine::AttributionService& SetupAppsFlyerManager::Sdk() const {
    return GetWorld().Service<engine::AttributionService>();
}

}  // namespace Upright
