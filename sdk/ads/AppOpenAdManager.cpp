/*
 * Requests one app-open advert, holds it and shows it on demand, and asks the live advert manager
 * for an interstitial when the game returns to the foreground. Init picks the unit id that
 * LoadAppOpenAd sends, and UpdateSettingRemoteConfig copies the switches that ShowAppOpenAd and
 * OnApplicationPause read, so both come first. A show parks its completion in a member, and the
 * closed or failed event runs it through Completed. The IsShowAdsToPauseGame flag of
 * AdmobSdkAdsManager links the two halves: the advert's events raise it, and the next return to
 * the foreground reads and clears it.
 */
#include "sdk/ads/AppOpenAdManager.h"

#include "engine/core/CompositeFormat.h"
#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ServiceSettings.h"
#include "sdk/ads/AdmobSdkAdsManager.h"
#include "sdk/ads/AdsGameLink.h"
#include "sdk/ads/AdsPlacement.h"

namespace MorvaneSdk::GameTool::Ads {

using engine::AdError;
using engine::AdValue;
using engine::FullScreenAd;
using engine::Log;

void AppOpenAdManager::OnCreate() {
    Singleton::OnCreate();
    IsCanShowResume = false;
    _adUnitIdTest = kSampleAppOpenId;
}

double AppOpenAdManager::Now() {
    return GetWorld().GetTime().RealTime();
}

void AppOpenAdManager::Init() {
    _adsDataSetting = AdsDataSetting::LoadInstance();
    _isUseOpenAppAd = _adsDataSetting.AdsData.IsUseOpenApp;
    _adUnitId = _adsDataSetting.AdsData.OpenAppIdAndroid;
    if (_isTest)
        _adUnitId = _adUnitIdTest;
}

void AppOpenAdManager::UpdateSettingRemoteConfig() {
    // The switches are a copy: a later change of the remote values has no effect here until this
    // runs again. Before the first run they are false, so ShowAppOpenAd completes at once.
    const AdsGameLink::RemoteValues remote = AdsGameLink::Installed().Remote();
    _isShowOpenAds = remote.show_open_ads;
    _isResumeAds = remote.resume_ads;
    _isCanShowAds = remote.hien_qc;
}

// False before a load succeeds, while a new load is under way, and from the expiry time on.
bool AppOpenAdManager::IsAdAvailable() {
    return _appOpenAd && Now() < _expireTime;
}

// Loaded whatever the ads switch says; a failed load is not retried (one app-open advert a run).
void AppOpenAdManager::LoadAppOpenAd() {
    if (_appOpenAd) {
        _appOpenAd->Destroy();
        _appOpenAd.reset();
    }
    Log::Info("Loading the app open ad.");
    GetWorld().Service<engine::AdNetworkService>().Load(
        engine::AdFormat::AppOpen, _adUnitId,
        OnMainThread<std::shared_ptr<FullScreenAd>, std::optional<AdError>>(
            {[](AppOpenAdManager& m, std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                Log::Info("AOA app ID: " + engine::MaskedSecret(m._adUnitId));
                // A failed load leaves no advert held, so a later ShowAppOpenAd goes straight to
                // its completion.
                if (!ad || error) {
                    Log::Error("app open ad failed to load an ad with error : " +
                               (error ? error->ToString() : ""));
                    return;
                }
                Log::Info("App open ad loaded with response : " + ad->ResponseInfo());
                m._appOpenAd = ad;
                // Expiry is on the real-time clock: an advert loaded at 10 s expires at 10 + 14400
                // = 14410 s.
                m._expireTime = m.Now() + kExpireSeconds;
                m.RegisterEventHandlers(*ad);
            }}));
}

void AppOpenAdManager::ShowAppOpenAd(std::function<void()> showAdCompleted) {
    ++_showAppOpenAdCalls;
    if (!_isCanShowAds) {
        if (showAdCompleted)
            showAdCompleted();
        return;
    }
    // Parked before Show, because the closed and failed events find the completion only in this
    // member.
    _showAdCompleted = std::move(showAdCompleted);
    Log::Info("ShowAppOpenAd");
    if (_isShowOpenAds) {
        if (_appOpenAd && _appOpenAd->CanShowAd()) {
            Log::Info("Showing app open ad.");
            _appOpenAd->Show();
            return;
        }
        Log::Error("App open ad is not ready yet.");
    }
    Completed();
}

// The completion is handed over before it runs, so an advert that both fails and closes cannot
// close the loading screen twice.
void AppOpenAdManager::Completed() {
    // Emptying the member first also lets the completion start another show without its new
    // callback being wiped.
    std::function<void()> completed = std::move(_showAdCompleted);
    _showAdCompleted = nullptr;
    if (completed)
        completed();
}

void AppOpenAdManager::RegisterEventHandlers(FullScreenAd& ad) {
    engine::AdEvents& events = ad.events;
    events.paid = OnMainThread<AdValue>({[](AppOpenAdManager& m, AdValue value) {
        Log::Info("App open ad paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
        // The value is in millionths of the currency unit: 12500 becomes about 0.0125.
        const double revenue = static_cast<double>(static_cast<float>(value.valueMicros) / 1000000.0f);
        AdsGameLink::Send(AdsGameLink::Installed().sendAdRevenue, engine::MaskedSecret(m._adUnitId),
                          std::string(AdsPlacement::AppOpen), std::string(AdsPlacement::AppOpen), revenue);
        Log::Info("App open ad Event AdRevenue " + engine::CompositeFormat::Text(revenue) + " USD");
    }});
    events.impression =
        OnMainThread<>({[](AppOpenAdManager&) { Log::Info("App open ad recorded an impression."); }});
    events.clicked = OnMainThread<>({[](AppOpenAdManager&) {
        Log::Info("App open ad was clicked.");
        if (AdmobSdkAdsManager* ads = AdmobSdkAdsManager::Instance())
            ads->IsShowAdsToPauseGame = true;
    }});
    events.opened = OnMainThread<>({[](AppOpenAdManager&) {
        Log::Info("App open ad full screen content opened.");
        if (AdmobSdkAdsManager* ads = AdmobSdkAdsManager::Instance())
            ads->IsShowAdsToPauseGame = true;
    }});
    events.closed = OnMainThread<>({[](AppOpenAdManager& m) {
        Log::Info("App open ad full screen content closed.");
        m.Completed();
    }});
    events.failedToOpen = OnMainThread<AdError>({[](AppOpenAdManager& m, AdError error) {
        Log::Error("App open ad failed to open full screen content with error : " + error.ToString());
        m.Completed();
    }});
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    if (paused)
        return;
    AdmobSdkAdsManager* ads = AdmobSdkAdsManager::Instance();
    // Read before the flag is cleared below; without it, coming back from an advert or its click
    // could bring up an interstitial.
    const bool pausedByAd = ads && ads->IsShowAdsToPauseGame;
    Log::Info(std::string("Ads pause game: ") + (pausedByAd ? "True" : "False"));
    if (IsCanShowResume && _isResumeAds && !pausedByAd && ads)
        ads->ShowInterstitialAdsResume(AdsPlacement::Foreground, nullptr, nullptr);
    // Cleared even when resume adverts are off, so that one advert excuses one return only.
    if (ads)
        ads->IsShowAdsToPauseGame = false;
}

}  // namespace MorvaneSdk::GameTool::Ads
