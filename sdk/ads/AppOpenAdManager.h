#pragma once

#include "engine/assets/TypeBuilder.h"
#include "sdk/core/Singleton.h"

namespace MorvaneSdk::GameTool::Ads {

// The app-open and resume adverts. For now it carries the switch that lets a return to the
// foreground bring a resume interstitial; the adverts themselves come with the ads module.
class AppOpenAdManager : public Core::Singleton<AppOpenAdManager> {
  public:
    static void Describe(engine::TypeBuilder<AppOpenAdManager>& t) {
        t.Field("_isDontDestroyAndLoad", &AppOpenAdManager::_isDontDestroyAndLoad);
    }

    // Resume interstitials allowed; written by the canvas manager and the game manager.
    bool IsCanShowResume = false;

  protected:
    void OnCreate() override {
        Singleton::OnCreate();
        IsCanShowResume = false;
    }
};

}  // namespace MorvaneSdk::GameTool::Ads
