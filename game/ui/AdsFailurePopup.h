#pragma once

#include <string>

#include "sdk/ads/AdsErrorCode.h"
#include "sdk/ads/IBaseAdsManager.h"

namespace Upright {

// What every screen does when a rewarded advert fails: the no-internet popup for NoInternet, the
// no-advert popup for every other code.
void ShowAdsFailurePopup(MorvaneSdk::GameTool::Ads::AdsErrorCode error);

// A screen's rewarded advert: `paid` once it has played, the failure popup otherwise, the no-advert one
// when there is no advert manager at all. `paid` is the screen's to guard against its own destruction.
void ShowRewardedAdvert(const std::string& placement, MorvaneSdk::GameTool::Ads::IBaseAdsManager::Success paid);

}  // namespace Upright
