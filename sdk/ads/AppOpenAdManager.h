#pragma once

#include <functional>

#include "engine/assets/TypeBuilder.h"
#include "sdk/core/Singleton.h"

namespace MorvaneSdk::GameTool::Ads {

// The app-open and resume adverts. For now it carries the switch that lets a return to the
// foreground bring a resume interstitial, and answers the app-open request the way the live manager
// does when it holds no advert: at once. The adverts themselves come with the ads module.
class AppOpenAdManager : public Core::Singleton<AppOpenAdManager> {
  public:
    static void Describe(engine::TypeBuilder<AppOpenAdManager>& t) {
        t.Field("_isDontDestroyAndLoad", &AppOpenAdManager::_isDontDestroyAndLoad);
    }

    // Resume interstitials allowed; written by the canvas manager and the game manager.
    bool IsCanShowResume = false;

    // Runs showAdCompleted exactly once: when the advert closes, or at once when none is shown (always,
    // offline).
    void ShowAppOpenAd(std::function<void()> showAdCompleted) {
        ++_showAppOpenAdCalls;
        if (showAdCompleted)
            showAdCompleted();
    }
    // How often ShowAppOpenAd was asked for.
    int ShowAppOpenAdCalls() const { return _showAppOpenAdCalls; }

  protected:
    void OnCreate() override {
        Singleton::OnCreate();
        IsCanShowResume = false;
    }

  private:
    int _showAppOpenAdCalls = 0;
};

}  // namespace MorvaneSdk::GameTool::Ads
