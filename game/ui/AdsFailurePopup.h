#pragma once

#include "sdk/ads/AdsErrorCode.h"

namespace Upright {

// What every screen does when a rewarded advert fails: the no-internet popup for NoInternet, the
// no-advert popup for every other code.
void ShowAdsFailurePopup(MorvaneSdk::GameTool::Ads::AdsErrorCode error);

}  // namespace Upright
