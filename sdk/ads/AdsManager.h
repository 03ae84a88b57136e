#pragma once

#include "sdk/ads/AdmobSdkAdsManager.h"

namespace MorvaneSdk::GameTool::Ads {

// The live advert manager under the other name a scene may give it. It adds nothing: its creation is
// the live manager's, its start and per-frame hooks are empty, and it registers as the
// AdmobSdkAdsManager single instance, which is where every caller looks.
//
// Content fields: those of AdmobSdkAdsManager.
class AdsManager : public AdmobSdkAdsManager {};

}  // namespace MorvaneSdk::GameTool::Ads
