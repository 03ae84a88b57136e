/*
 * Routes a rewarded advert's outcome to the caller's callback or to one of two popups.
 */
#include "game/ui/AdsFailurePopup.h"

#include <utility>

#include "game/ui/ShowUI.h"

namespace Upright {

using MorvaneSdk::GameTool::Ads::AdsErrorCode;
using MorvaneSdk::GameTool::Ads::IBaseAdsManager;

void ShowAdsFailurePopup(AdsErrorCode error) {
    using MorvaneSdk::UI::UITypeName;
    ShowUI(error == AdsErrorCode::NoInternet ? UITypeName::PopupNoInternet : UITypeName::PopupNoAd);
}

void ShowRewardedAdvert(const std::string& placement, IBaseAdsManager::Success paid) {
    IBaseAdsManager* ads = IBaseAdsManager::Current();
    if (!ads) {
        ShowAdsFailurePopup(AdsErrorCode::NoVideoAds);
        return;
    }
    // The failure callback captures nothing, so it stays valid after the screen that asked is
    // gone; `paid` is given away here.
    ads->ShowRewardAds(placement, std::move(paid), [](AdsErrorCode error) { ShowAdsFailurePopup(error); });
}

}  // namespace Upright
