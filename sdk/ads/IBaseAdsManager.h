#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdsErrorCode.h"
#include "sdk/core/CompletedChecking.h"

namespace MorvaneSdk::GameTool::Ads {

// What the screens ask of an advert manager. Each request takes a placement name (AdsPlacement), a
// success action and a failure action; either may be empty and is checked before it is invoked.
//
//   - Interstitials: success runs inside the call, right after the advert was told to show (not
//     when it closes); when pacing suppresses the advert, neither runs.
//   - Rewarded: success runs only when the reward was earned; failure runs at once for a refusal,
//     or later with DisplayFaile. Closing the advert before the reward runs neither.
//   - At most one rewarded request is outstanding: a new one replaces the placement and callbacks
//     of the previous one.
class IBaseAdsManager {
  public:
    using Success = std::function<void()>;
    using Failure = std::function<void(AdsErrorCode)>;

    virtual ~IBaseAdsManager() = default;

    // Set once the manager has finished initialising.
    virtual std::shared_ptr<Core::CompletedChecking> CompletedChecking() const = 0;
    virtual void Init() = 0;
    virtual void ShowBanner(bool isShow) = 0;
    virtual void ShowInterstitialAds(const std::string& placement, Success success, Failure failure) = 0;
    // An interstitial on return to the foreground, outside the pacing interval.
    virtual void ShowInterstitialAdsResume(const std::string& placement, Success success,
                                           Failure failure) = 0;
    virtual void ShowRewardAds(const std::string& placement, Success success, Failure failure) = 0;

    // The manager the game's screens use: the one created last that is still alive, or none.
    static IBaseAdsManager* Current() { return _current; }

  protected:
    // A manager makes itself current when created and gives the place up when destroyed.
    void MakeCurrent() { _current = this; }
    void ReleaseCurrent() {
        if (_current == this)
            _current = nullptr;
    }

  private:
    static inline IBaseAdsManager* _current = nullptr;
};

}  // namespace MorvaneSdk::GameTool::Ads
