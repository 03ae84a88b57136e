#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/platform/AdNetworkService.h"
#include "engine/platform/MainThreadQueue.h"
#include "sdk/ads/AdsDataSetting.h"
#include "sdk/core/Singleton.h"

namespace MorvaneSdk::GameTool::Ads {

// The two moments the game may show an advert outside its own flow: one app-open advert while the
// loading screen is up at start-up (the loading closes when it is dismissed, or at once when none
// can show), and a resume interstitial from the live advert manager on return to the foreground,
// unless an advert caused the trip.
//
// The network's callbacks are handed to the main thread before they touch anything, as in the live
// advert manager. Content fields: _isDontDestroyAndLoad, _isTest.
class AppOpenAdManager : public Core::Singleton<AppOpenAdManager> {
  public:
    static constexpr const char* kSampleAppOpenId = "ca-app-pub-3940256099942544/9257395921";
    static constexpr double kExpireSeconds = 4.0 * 3600.0;

    static void Describe(engine::TypeBuilder<AppOpenAdManager>& t) {
        t.Field("_isDontDestroyAndLoad", &AppOpenAdManager::_isDontDestroyAndLoad);
        t.Field("_isTest", &AppOpenAdManager::_isTest);
    }

    // Resume interstitials allowed; written by the canvas manager and the game manager.
    bool IsCanShowResume = false;

    void Init();
    void UpdateSettingRemoteConfig();
    // Once per run, when the advertising network has initialised.
    void LoadAppOpenAd();
    // Runs showAdCompleted exactly once: when the advert closes (or fails to open), or at once when
    // none is shown.
    void ShowAppOpenAd(std::function<void()> showAdCompleted);
    // An advert is held and has not passed its expiry (the show path does not ask).
    bool IsAdAvailable();

    // How often ShowAppOpenAd was asked for.
    int ShowAppOpenAdCalls() const { return _showAppOpenAdCalls; }
    bool IsShowOpenAds() const { return _isShowOpenAds; }
    bool IsResumeAds() const { return _isResumeAds; }
    const std::string& AdUnitId() const { return _adUnitId; }

  protected:
    void OnCreate() override;
    void OnApplicationPause(bool paused) override;

  private:
    // A network callback: raised on the network's thread, it queues `handler` for the main thread.
    template <class... Args>
    std::function<void(Args...)> OnMainThread(std::function<void(AppOpenAdManager&, Args...)> handler) {
        return engine::OnMainThread<AppOpenAdManager, Args...>(*this, std::move(handler));
    }
    void RegisterEventHandlers(engine::FullScreenAd& ad);
    void Completed();
    double Now();

    AdsDataSetting _adsDataSetting;
    bool _isUseOpenAppAd = false;
    bool _isTest = false;
    std::string _adUnitIdTest;
    std::string _adUnitId;
    bool _isShowOpenAds = false;
    bool _isResumeAds = false;
    double _expireTime = 0.0;
    std::function<void()> _showAdCompleted;
    bool _isCanShowAds = false;
    std::shared_ptr<engine::FullScreenAd> _appOpenAd;
    int _showAppOpenAdCalls = 0;
};

}  // namespace MorvaneSdk::GameTool::Ads
