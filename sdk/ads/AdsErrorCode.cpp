/*
 * Gives each advert error code a text spelled exactly like its enumerator.
 */
#include "sdk/ads/AdsErrorCode.h"

namespace MorvaneSdk::GameTool::Ads {

const char* ToString(AdsErrorCode code) {
    switch (code) {
        case AdsErrorCode::Unknow:
            return "Unknow";
        case AdsErrorCode::NoVideoAds:
            return "NoVideoAds";
        case AdsErrorCode::DisplayFaile:
            return "DisplayFaile";
        case AdsErrorCode::NoInternet:
            return "NoInternet";
    }
    // Reached only by a value outside the cases above, such as a cast integer.
    return "(unknown advert error)";
}

}  // namespace MorvaneSdk::GameTool::Ads
