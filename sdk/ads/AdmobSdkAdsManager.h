#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/platform/AdNetworkService.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/routines/DelayHandle.h"
#include "sdk/ads/AdsDataSetting.h"
#include "sdk/ads/IBaseAdsManager.h"
#include "sdk/core/Singleton.h"

namespace MorvaneSdk::GameTool::Ads {

// The live advert manager over the platform's advertising network: an adaptive banner along the
// bottom edge, interstitials and rewarded adverts. One loaded advert of each format at a time,
// reloaded after every show; failed loads retried after 2, 4, ... 64 seconds (then every 64);
// interstitials paced by the remote interval; everything off unless the remote switch is on. Each
// paid impression is reported as ad revenue.
//
// The network calls back on its own thread; each callback only queues its handler for the main
// thread (MainThreadQueue), where all of this manager's state lives.
//
// Times ("now") are the world's real-time clock: unscaled, it runs on while the game is paused, and
// on the fixed clock of a test it is as deterministic as the frames.
//
// Content fields: _isDontDestroyAndLoad, _isCheatMode, _isTestMode.
class AdmobSdkAdsManager : public Core::Singleton<AdmobSdkAdsManager>, public IBaseAdsManager {
  public:
    static constexpr const char* kInterCountKey = "ADS_INTER_COUNT";
    static constexpr const char* kSampleBannerId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kSampleInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kSampleRewardedId = "ca-app-pub-3940256099942544/5224354917";

    // The content fields; AdsManager, a scene's other name for this manager, reads the same.
    template <class Described>
    static void Describe(engine::TypeBuilder<Described>& t) {
        t.Field("_isDontDestroyAndLoad", &AdmobSdkAdsManager::_isDontDestroyAndLoad);
        t.Field("_isCheatMode", &AdmobSdkAdsManager::_isCheatMode);
        t.Field("_isTestMode", &AdmobSdkAdsManager::_isTestMode);
    }

    std::shared_ptr<Core::CompletedChecking> CompletedChecking() const override { return _completedChecking; }
    void Init() override;
    void ShowBanner(bool isShow) override;
    void ShowInterstitialAds(const std::string& placement, Success successed, Failure failed) override;
    void ShowInterstitialAdsResume(const std::string& placement, Success successed, Failure failed) override;
    void ShowRewardAds(const std::string& placement, Success successed, Failure failed) override;

    bool IsCheatMode() const { return _isCheatMode; }
    // Cheat mode on hides the banner; off asks to show it.
    void SetIsCheatMode(bool value);
    // Copies the remote values in; the boot calls it only once remote configuration is ready.
    void UpdateAdRemoteConfig();
    // The device reports some network.
    bool CheckInternet();
    void SendAdRevenueEvent(const std::string& adUnitID, const std::string& adType,
                            const std::string& placement, const engine::AdValue& value);

    // Set whenever an advert takes the player out of the game; read and cleared by the app-open
    // manager on return to the foreground.
    bool IsShowAdsToPauseGame = false;

    // For tests and the cheat panel: what the manager holds.
    bool IsCanShowAds() const { return _isCanShowAds; }
    bool IsTestMode() const { return _isTestMode; }
    int64_t TimeBetweenIntersAd() const { return _timeBetweenIntersAd; }
    int InterCountShow() const { return _interCountShow; }
    bool HasInterstitial() const { return _interstitialAd != nullptr; }
    bool HasRewarded() const { return _rewardedAd != nullptr; }
    bool HasBannerView() const { return _bannerView != nullptr; }
    bool IsBannerShown() const { return _isShowBanner; }
    const std::string& BannerID() const { return _bannerID; }
    const std::string& InterID() const { return _interID; }
    const std::string& RewardID() const { return _rewardID; }
    int BannerRetryAttempt() const { return _bannerRetryAttempt; }
    int InterstitialRetryAttempt() const { return _interstitialRetryAttempt; }
    int RewardedRetryAttempt() const { return _rewardedRetryAttempt; }
    // Seconds before the next delayed load of a format (a retry or the banner's hourly refresh); 0
    // when none is scheduled.
    double SecondsUntilReload(engine::AdFormat format) const;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    struct Reload {
        engine::DelayHandle delay;
        double dueAt = 0.0;
    };

    engine::AdNetworkService& Network();
    double Now();
    // A network callback: raised on the network's thread, it queues `handler` for the main thread.
    template <class... Args>
    std::function<void(Args...)> OnMainThread(std::function<void(AdmobSdkAdsManager&, Args...)> handler) {
        return engine::OnMainThread<AdmobSdkAdsManager, Args...>(*this, std::move(handler));
    }

    using LoadedHandler = void (*)(AdmobSdkAdsManager&, std::shared_ptr<engine::FullScreenAd> ad);
    void LoadFullScreenAd(engine::AdFormat format, const std::string& unitId, LoadedHandler done);

    void SetAllAdsID();
    void ScheduleLoad(engine::AdFormat format, double seconds);
    void RetryLoad(engine::AdFormat format, int& attempts);

    void LoadBannerAd();
    void CreateBannerView();
    void DestroyBannerAd();
    void ListenToAdEvents();

    void LoadInterstitialAd();
    void DestroyInterstitialAd();
    void InterstitialAdLoaded();
    void InterstitialAdLoadFailed();
    void RegisterEventHandlersInterstitialAd(engine::FullScreenAd& ad);
    void ShowInterstitial(const std::string& placement, const Success& successed, const Failure& failed,
                          bool paced);

    void LoadRewardedAd();
    void DestroyRewardAd();
    void RewardAdLoaded();
    void RewardAdLoadFailed();
    void RegisterEventHandlersRewardAd(engine::FullScreenAd& ad);

    bool _isCheatMode = false;
    bool _isTestMode = false;
    bool _isCanShowAds = false;
    AdsData _adData;
    std::shared_ptr<Core::CompletedChecking> _completedChecking = std::make_shared<Core::CompletedChecking>();

    std::string _bannerID = "Banner ID";
    std::shared_ptr<engine::BannerView> _bannerView;
    int32_t _bannerRetryAttempt = 0;
    bool _isShowBanner = false;

    std::string _interID = "Interstitial ID";
    std::shared_ptr<engine::FullScreenAd> _interstitialAd;
    int64_t _timeBetweenIntersAd = 30;
    int32_t _interstitialRetryAttempt = 0;
    std::string _interPlacement;
    bool _isShowInterstitialAd = true;
    int32_t _interCountShow = 0;
    double _timeShowInter = 0.0;
    bool _isShowAdResume = false;

    std::string _rewardID = "Reward ID";
    std::shared_ptr<engine::FullScreenAd> _rewardedAd;
    int32_t _rewardedRetryAttempt = 0;
    std::string _rewardPlacement;
    Success _rewardSuccessed;
    Failure _rewardFailed;

    Reload _bannerReload;
    Reload _interstitialReload;
    Reload _rewardedReload;
};

}  // namespace MorvaneSdk::GameTool::Ads
