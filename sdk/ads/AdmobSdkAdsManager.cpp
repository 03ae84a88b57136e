/*
 * Loads, shows and reloads banner, interstitial and rewarded adverts, and turns the network's
 * events into game link events, log lines and callbacks to the caller. UpdateAdRemoteConfig has to
 * switch adverts on before the callback in Init runs, since each load method returns at once while
 * _isCanShowAds is false. Init starts the first loads, and the events keep the cycle going: a
 * full-screen advert that closes or fails to open is loaded again, and a failed load goes through
 * RetryLoad. ScheduleLoad holds at most one waiting load per format.
 */
#include "sdk/ads/AdmobSdkAdsManager.h"

#include <algorithm>

#include "engine/core/CompositeFormat.h"
#include "engine/core/Log.h"
#include "engine/platform/ReachabilityService.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/prefs/Prefs.h"
#include "engine/routines/Routines.h"
#include "sdk/ads/AdsGameLink.h"
#include "sdk/ads/AppOpenAdManager.h"

namespace MorvaneSdk::GameTool::Ads {
namespace {

using engine::AdError;
using engine::AdFormat;
using engine::AdValue;
using engine::FullScreenAd;
using engine::Log;

constexpr double kBannerRefreshSeconds = 3600.0;
// Caps the shift in RetryLoad at 1 << 6 = 64 seconds; without it a long run of failures would
// shift past the width of an int.
constexpr int kLongestRetryExponent = 6;

// The value counts millionths of the currency unit, so 12500 with the code USD is logged as "paid
// 12500 USD" and means 0.0125 dollars.
std::string PaidText(const char* what, const AdValue& value) {
    return std::string(what) + " paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".";
}

}  // namespace

void AdmobSdkAdsManager::OnCreate() {
    Singleton::OnCreate();
    if (IsDuplicate())
        return;
    MakeCurrent();
    _adData = AdsDataSetting::LoadInstance().AdsData;
    _timeBetweenIntersAd = 30;
    _isShowInterstitialAd = true;
    // Starting the clock here makes the first paced interstitial wait a full interval after
    // creation.
    _timeShowInter = Now();
    // Copies out of _adData, so it has to come after LoadInstance.
    SetAllAdsID();
}

void AdmobSdkAdsManager::OnDestroy() {
    // The waiting loads capture this as a raw pointer, so they are cancelled before the manager
    // goes. The list holds addresses because a list of Reload values would cancel copies.
    for (Reload* reload : {&_bannerReload, &_interstitialReload, &_rewardedReload})
        reload->delay.Cancel();
    ReleaseCurrent();
}

// The only time the ids are chosen: a test mode switched on later by remote configuration keeps them.
void AdmobSdkAdsManager::SetAllAdsID() {
    const AdsDataPlatform& android = _adData.AdSdkDataSetting.Android;
    _bannerID = android.BanerUnitID;
    _interID = android.InterstitialUnitID;
    _rewardID = android.RewardUnitID;
    if (!_isTestMode)
        return;
    // Test mode replaces all three ids together, so no format here asks for a live unit while
    // another uses a sample.
    _bannerID = kSampleBannerId;
    _interID = kSampleInterstitialId;
    _rewardID = kSampleRewardedId;
}

engine::AdNetworkService& AdmobSdkAdsManager::Network() {
    return GetWorld().Service<engine::AdNetworkService>();
}

double AdmobSdkAdsManager::Now() {
    return GetWorld().GetTime().RealTime();
}

// Only copies values: switching adverts on here starts no load, and switching them off leaves
// loaded adverts in place. A new interval counts from the next ShowInterstitial call, measured
// against the unchanged _timeShowInter.
void AdmobSdkAdsManager::UpdateAdRemoteConfig() {
    const AdsGameLink::RemoteValues remote = AdsGameLink::Installed().Remote();
    _isCanShowAds = remote.hien_qc;
    _isTestMode = remote.test_ads;
    _timeBetweenIntersAd = remote.ads_interval;
}

bool AdmobSdkAdsManager::CheckInternet() {
    return GetWorld().Service<engine::ReachabilityService>().IsReachable();
}

void AdmobSdkAdsManager::Init() {
    engine::AdRequestConfiguration configuration;
    configuration.testDeviceIds = _adData.AdSdkDataSetting.Android.TestDevicesGAID;
    configuration.tagForChildDirectedTreatment = true;
    configuration.tagForUnderAgeOfConsent = true;
    configuration.maxAdContentRating = "G";
    // Set before Initialize, because the callback below starts the first loads and they have to go
    // out under these limits.
    Network().SetRequestConfiguration(std::move(configuration));
    // The handler is spelled out as a std::function so that the empty argument pack can be
    // deduced; a bare lambda would not compile here.
    Network().Initialize(OnMainThread<>(std::function<void(AdmobSdkAdsManager&)>([](AdmobSdkAdsManager& m) {
        if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance())
            appOpen->LoadAppOpenAd();
        m.LoadBannerAd();
        m.LoadInterstitialAd();
        m.LoadRewardedAd();
        // Signals that the first loads were asked for, not that an advert has arrived. It is set
        // even when the load methods returned early because adverts are off.
        m._completedChecking->IsCcompleted = true;
    })));
}

void AdmobSdkAdsManager::SetIsCheatMode(bool value) {
    _isCheatMode = value;
    // Leaving cheat mode cannot force a banner up: ShowBanner still needs a view and the remote
    // switch.
    ShowBanner(!value);
}

// ---- delayed loads

double AdmobSdkAdsManager::SecondsUntilReload(AdFormat format) const {
    // A format other than banner or interstitial lands on the rewarded entry, here and in
    // ScheduleLoad.
    const Reload& reload = format == AdFormat::Banner         ? _bannerReload
                           : format == AdFormat::Interstitial ? _interstitialReload
                                                              : _rewardedReload;
    if (!reload.delay.IsPending())
        return 0.0;
    // With dueAt at 102 and the clock at 100.5 this gives 1.5. The floor of 0 covers a load that
    // is due but has not run yet. Now is not const, hence the cast.
    return std::max(0.0, reload.dueAt - const_cast<AdmobSdkAdsManager*>(this)->Now());
}

// One delayed load per format: a newer one replaces the one still waiting.
void AdmobSdkAdsManager::ScheduleLoad(AdFormat format, double seconds) {
    Reload& reload = format == AdFormat::Banner         ? _bannerReload
                     : format == AdFormat::Interstitial ? _interstitialReload
                                                        : _rewardedReload;
    reload.delay.Cancel();
    reload.dueAt = Now() + seconds;
    // The format picks the load method when the delay ends. That method tests _isCanShowAds again,
    // so a load scheduled before adverts were switched off sends no request.
    reload.delay = engine::Routines::DelayUnscaled(
        seconds,
        [this, format] {
            if (format == AdFormat::Banner)
                LoadBannerAd();
            else if (format == AdFormat::Interstitial)
                LoadInterstitialAd();
            else
                LoadRewardedAd();
        },
        this);
}

// Raises the counter first, so the first failure waits 1 << 1 = 2 seconds, the third 8, the sixth
// 64 and the seventh still 64. The counter belongs to one format and returns to 0 when a load of
// that format succeeds.
void AdmobSdkAdsManager::RetryLoad(AdFormat format, int& attempts) {
    ++attempts;
    ScheduleLoad(format, static_cast<double>(1 << std::min(kLongestRetryExponent, attempts)));
}

// The load callback both full-screen formats share: the network's answer logged under the format's
// name, then `done` with the advert, or with none after an error (or neither advert nor error).
void AdmobSdkAdsManager::LoadFullScreenAd(AdFormat format, const std::string& unitId, LoadedHandler done) {
    const std::string name = format == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
    // The lambda holds copies of name and done, since the answer is handled after this call has
    // returned.
    Network().Load(
        format, unitId,
        OnMainThread<std::shared_ptr<FullScreenAd>, std::optional<AdError>>(
            {[name, done](AdmobSdkAdsManager& m, std::shared_ptr<FullScreenAd> ad,
                          std::optional<AdError> error) {
                if (error) {
                    Log::Error(name + " ad failed to load an ad with error : " + error->ToString());
                    // Drops an advert that came along with an error, so done needs only one test
                    // for failure: a null advert.
                    ad.reset();
                } else if (!ad) {
                    Log::Error("Unexpected error: " + name +
                               " load event fired with null ad and null error.");
                } else {
                    Log::Info(name + " ad loaded with response : " + ad->ResponseInfo());
                }
                done(m, ad);
            }}));
}

// ---- banner

void AdmobSdkAdsManager::LoadBannerAd() {
    if (!_isCanShowAds)
        return;
    // The view is made on the first load and kept. Retries and the hourly refresh call LoadAd on
    // the same view, so its handlers stay attached.
    if (!_bannerView)
        CreateBannerView();
    Log::Info("Loading banner ad.");
    _bannerView->LoadAd();
    // _isShowBanner starts false, so the first banner loads hidden, and a refresh leaves a hidden
    // banner hidden.
    if (!_isShowBanner)
        ShowBanner(false);
}

void AdmobSdkAdsManager::CreateBannerView() {
    Log::Info("Creating banner view");
    DestroyBannerAd();
    _bannerView = Network().CreateBannerView(_bannerID);
    // Attached before LoadBannerAd calls LoadAd, so the first answer already finds its handlers.
    ListenToAdEvents();
}

void AdmobSdkAdsManager::DestroyBannerAd() {
    if (!_bannerView)
        return;
    Log::Info("Destroying banner view.");
    // Destroy is called outright because resetting a shared pointer only gives up this manager's
    // share of the view.
    _bannerView->Destroy();
    _bannerView.reset();
}

void AdmobSdkAdsManager::ListenToAdEvents() {
    engine::AdEvents& events = _bannerView->events;
    // The braces around the lambda keep the compiler from deducing the argument pack from it, so
    // it converts to the std::function parameter instead of failing to match.
    events.loaded = OnMainThread<std::string>({[](AdmobSdkAdsManager& m, std::string response) {
        Log::Info("Banner view loaded an ad with response : " + response);
        // A success ends the run of retries, and the refresh then takes the banner's single delay
        // slot.
        m._bannerRetryAttempt = 0;
        m.ScheduleLoad(AdFormat::Banner, kBannerRefreshSeconds);
    }});
    events.loadFailed = OnMainThread<AdError>({[](AdmobSdkAdsManager& m, AdError error) {
        Log::Error("Banner view failed to load an ad with error : " + error.ToString());
        m.RetryLoad(AdFormat::Banner, m._bannerRetryAttempt);
    }});
    events.paid = OnMainThread<AdValue>({[](AdmobSdkAdsManager& m, AdValue value) {
        Log::Info(PaidText("Banner view", value));
        // No caller names a placement for the banner, so its type name fills that field too.
        m.SendAdRevenueEvent(m._bannerID, "Banner", "Banner", value);
    }});
    events.impression =
        OnMainThread<>({[](AdmobSdkAdsManager&) { Log::Info("Banner view recorded an impression."); }});
    events.clicked = OnMainThread<>({[](AdmobSdkAdsManager& m) {
        Log::Info("Banner view was clicked.");
        m.IsShowAdsToPauseGame = true;
    }});
    events.opened =
        OnMainThread<>({[](AdmobSdkAdsManager&) { Log::Info("Banner view full screen content opened."); }});
    events.closed =
        OnMainThread<>({[](AdmobSdkAdsManager&) { Log::Info("Banner view full screen content closed."); }});
}

// Not remembered without a view: a banner created later stays hidden until asked again.
void AdmobSdkAdsManager::ShowBanner(bool isShow) {
    if (!_bannerView)
        return;
    // Hiding works even with adverts switched off, while showing needs the remote switch.
    if (!isShow) {
        Log::Info("Hiding banner view.");
        _bannerView->Hide();
        _isShowBanner = false;
    } else if (_isCanShowAds) {
        Log::Info("Showing banner view.");
        _bannerView->Show();
        _isShowBanner = true;
    }
}

// ---- interstitial

void AdmobSdkAdsManager::LoadInterstitialAd() {
    if (!_isCanShowAds)
        return;
    // The old advert goes before the request is sent, so until the answer arrives a show reports
    // NoVideoAds, unless cheat mode is on.
    DestroyInterstitialAd();
    Log::Info("Loading interstitial ad.");
    // LoadedHandler is a plain function pointer, so this lambda can capture nothing and reaches
    // the manager through m.
    LoadFullScreenAd(AdFormat::Interstitial, _interID,
                     [](AdmobSdkAdsManager& m, std::shared_ptr<FullScreenAd> ad) {
                         if (!ad) {
                             m.InterstitialAdLoadFailed();
                             return;
                         }
                         m._interstitialAd = ad;
                         m.InterstitialAdLoaded();
                         m.RegisterEventHandlersInterstitialAd(*ad);
                     });
}

void AdmobSdkAdsManager::DestroyInterstitialAd() {
    if (!_interstitialAd)
        return;
    Log::Info("Destroying interstitial ad.");
    _interstitialAd->Destroy();
    _interstitialAd.reset();
}

void AdmobSdkAdsManager::InterstitialAdLoaded() {
    Log::Info("Interstitial loaded");
    AdsGameLink::Send(AdsGameLink::Installed().sendAdInterLoaded);
    _interstitialRetryAttempt = 0;
}

void AdmobSdkAdsManager::InterstitialAdLoadFailed() {
    RetryLoad(AdFormat::Interstitial, _interstitialRetryAttempt);
}

void AdmobSdkAdsManager::RegisterEventHandlersInterstitialAd(FullScreenAd& ad) {
    engine::AdEvents& events = ad.events;
    events.paid = OnMainThread<AdValue>({[](AdmobSdkAdsManager& m, AdValue value) {
        Log::Info(PaidText("Interstitial ad", value));
        m.SendAdRevenueEvent(m._interID, "Interstitial", m._interPlacement, value);
    }});
    events.impression =
        OnMainThread<>({[](AdmobSdkAdsManager&) { Log::Info("Interstitial ad recorded an impression."); }});
    events.clicked = OnMainThread<>({[](AdmobSdkAdsManager& m) {
        Log::Info("Interstitial ad was clicked.");
        m.IsShowAdsToPauseGame = true;
    }});
    events.opened = OnMainThread<>({[](AdmobSdkAdsManager& m) {
        Log::Info("Interstitial ad full screen content opened.");
        m.IsShowAdsToPauseGame = true;
        // Counts from the stored number, not from _interCountShow, which starts at 0 in a new
        // manager. With 4 stored, this opening stores and sends 5. Resume shows count as well.
        const int count = engine::Prefs::GetInt(kInterCountKey, 0) + 1;
        m._interCountShow = count;
        engine::Prefs::SetInt(kInterCountKey, count);
        const AdsGameLink& link = AdsGameLink::Installed();
        AdsGameLink::Send(link.sendAdInterDisplay);
        AdsGameLink::Send(link.sendAdInterShowCount, count);
    }});
    events.closed = OnMainThread<>({[](AdmobSdkAdsManager& m) {
        Log::Info("Interstitial ad full screen content closed.");
        m.LoadInterstitialAd();
        // The interval runs from the close, so time spent in the advert does not count towards it.
        // A paced advert closed at second 100 with an interval of 30 holds back the next until
        // after 130.
        if (!m._isShowAdResume)
            m._timeShowInter = m.Now();
    }});
    events.failedToOpen = OnMainThread<AdError>({[](AdmobSdkAdsManager& m, AdError error) {
        Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
        // _timeShowInter stays as it was, so an advert that failed to open does not start a new
        // wait.
        m.LoadInterstitialAd();
    }});
}

void AdmobSdkAdsManager::ShowInterstitialAds(const std::string& placement, Success successed,
                                             Failure failed) {
    ShowInterstitial(placement, successed, failed, true);
}

void AdmobSdkAdsManager::ShowInterstitialAdsResume(const std::string& placement, Success successed,
                                                   Failure failed) {
    ShowInterstitial(placement, successed, failed, false);
}

// The latch is set at creation and after every show, so a paced interstitial shows only once more
// than the interval has passed since the last paced one closed (or since creation).
void AdmobSdkAdsManager::ShowInterstitial(const std::string& placement, const Success& successed,
                                          const Failure& failed, bool paced) {
    // Cheat mode answers success before any other test, with no advert shown and the interval
    // untouched.
    if (_isCheatMode) {
        if (successed)
            successed();
        return;
    }
    if (!_isCanShowAds || !_interstitialAd || !_interstitialAd->CanShowAd()) {
        if (failed)
            failed(AdsErrorCode::NoVideoAds);
        return;
    }
    if (paced) {
        const double elapsed = Now() - _timeShowInter;
        // With an interval of 30, an elapsed time of exactly 30 is still too early, while 30.1
        // lets the advert through.
        if (elapsed > static_cast<double>(_timeBetweenIntersAd))
            _isShowInterstitialAd = false;
        else if (_isShowInterstitialAd)
            return;
    }
    // Both are stored before Show, because the paid handler reads the placement and the closed
    // handler reads _isShowAdResume.
    _interPlacement = placement;
    _isShowAdResume = !paced;
    _interstitialAd->Show();
    // Reported as soon as Show returns, without waiting for the advert to close.
    if (successed)
        successed();
    _isShowInterstitialAd = true;
}

// ---- rewarded

void AdmobSdkAdsManager::LoadRewardedAd() {
    if (!_isCanShowAds)
        return;
    DestroyRewardAd();
    Log::Info("Loading rewarded ad.");
    // Follows the same steps as the interstitial but with its own retry counter and delay, so
    // failures of one format do not slow the other.
    LoadFullScreenAd(AdFormat::Rewarded, _rewardID,
                     [](AdmobSdkAdsManager& m, std::shared_ptr<FullScreenAd> ad) {
                         if (!ad) {
                             m.RewardAdLoadFailed();
                             return;
                         }
                         m._rewardedAd = ad;
                         m.RewardAdLoaded();
                         m.RegisterEventHandlersRewardAd(*ad);
                     });
}

void AdmobSdkAdsManager::DestroyRewardAd() {
    if (!_rewardedAd)
        return;
    Log::Info("Destroying rewarded ad.");
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}

void AdmobSdkAdsManager::RewardAdLoaded() {
    AdsGameLink::Send(AdsGameLink::Installed().sendAdRewardLoaded);
    _rewardedRetryAttempt = 0;
}

void AdmobSdkAdsManager::RewardAdLoadFailed() {
    RetryLoad(AdFormat::Rewarded, _rewardedRetryAttempt);
}

void AdmobSdkAdsManager::RegisterEventHandlersRewardAd(FullScreenAd& ad) {
    engine::AdEvents& events = ad.events;
    events.paid = OnMainThread<AdValue>({[](AdmobSdkAdsManager& m, AdValue value) {
        Log::Info(PaidText("Rewarded ad", value));
        m.SendAdRevenueEvent(m._rewardID, "Rewarded", m._rewardPlacement, value);
    }});
    events.impression =
        OnMainThread<>({[](AdmobSdkAdsManager&) { Log::Info("Rewarded ad recorded an impression."); }});
    events.clicked = OnMainThread<>({[](AdmobSdkAdsManager& m) {
        Log::Info("Rewarded ad was clicked.");
        m.IsShowAdsToPauseGame = true;
    }});
    events.opened = OnMainThread<>({[](AdmobSdkAdsManager& m) {
        Log::Info("Rewarded ad full screen content opened.");
        m.IsShowAdsToPauseGame = true;
        AdsGameLink::Send(AdsGameLink::Installed().sendAdRewardDisplay);
    }});
    events.closed = OnMainThread<>({[](AdmobSdkAdsManager& m) {
        Log::Info("Rewarded ad full screen content closed.");
        // Closing only fetches the next advert; the reward itself comes from the handler given to
        // Show.
        m.LoadRewardedAd();
    }});
    events.failedToOpen = OnMainThread<AdError>({[](AdmobSdkAdsManager& m, AdError error) {
        Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
        // Callers may pass no callback, and calling an empty std::function throws, hence the test.
        if (m._rewardFailed)
            m._rewardFailed(AdsErrorCode::DisplayFaile);
        m.LoadRewardedAd();
    }});
}

void AdmobSdkAdsManager::ShowRewardAds(const std::string& placement, Success successed, Failure failed) {
    // The order of the tests decides the answer: cheat mode succeeds even offline, and a missing
    // network is reported as NoInternet before adverts being off can give NoVideoAds.
    if (_isCheatMode) {
        if (successed)
            successed();
        return;
    }
    if (!CheckInternet()) {
        if (failed)
            failed(AdsErrorCode::NoInternet);
        return;
    }
    if (!_isCanShowAds) {
        if (failed)
            failed(AdsErrorCode::NoVideoAds);
        return;
    }
    _rewardPlacement = placement;
    // Kept in members because the reward and failure handlers run after this call has returned.
    // From here on the parameters are moved from, so only the members may be called.
    _rewardSuccessed = std::move(successed);
    _rewardFailed = std::move(failed);
    if (_rewardedAd && _rewardedAd->CanShowAd()) {
        // Set ahead of Show, because the opened handler sets it only once its queued turn comes.
        IsShowAdsToPauseGame = true;
        _rewardedAd->Show(
            OnMainThread<int, std::string>({[](AdmobSdkAdsManager& m, int amount, std::string type) {
                // The amount and type are only logged; what the player gets is up to the caller's
                // callback.
                Log::Info("Rewarded ad granted a reward: " + std::to_string(amount) + " " + type);
                if (m._rewardSuccessed)
                    m._rewardSuccessed();
            }}));
        return;
    }
    if (_rewardFailed)
        _rewardFailed(AdsErrorCode::NoVideoAds);
    Log::Info("Reward Ad not ready");
}

// ---- revenue

// The unit id reaches analytics masked: the event files are read by more people than the settings.
void AdmobSdkAdsManager::SendAdRevenueEvent(const std::string& adUnitID, const std::string& adType,
                                            const std::string& placement, const AdValue& value) {
    // Float holds whole numbers exactly up to 16,777,216, so larger amounts may be rounded. 12500
    // micros become about 0.0125.
    const float micros = static_cast<float>(value.valueMicros);
    const double revenue = static_cast<double>(micros / 1000000.0f);
    // The same masked text goes to the event and the log line, so neither carries the id as it was
    // passed in.
    const std::string unit = engine::MaskedSecret(adUnitID);
    AdsGameLink::Send(AdsGameLink::Installed().sendAdRevenue, unit, std::string(adType),
                      std::string(placement), revenue);
    Log::Info(engine::CompositeFormat::Apply("Event AdUnit: {0}, AdType: {1}, AdRevenue {2} USD", unit,
                                             adType, revenue));
}

}  // namespace MorvaneSdk::GameTool::Ads
