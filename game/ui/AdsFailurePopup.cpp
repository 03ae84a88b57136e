#include "game/ui/AdsFailurePopup.h"

#include "game/ui/ShowUI.h"

namespace Upright {

void ShowAdsFailurePopup(MorvaneSdk::GameTool::Ads::AdsErrorCode error) {
    using MorvaneSdk::UI::UITypeName;
    ShowUI(error == MorvaneSdk::GameTool::Ads::AdsErrorCode::NoInternet ? UITypeName::PopupNoInternet
                                                                        : UITypeName::PopupNoAd);
}

}  // namespace Upright
