#pragma once

#include <cstdint>

namespace MorvaneSdk::GameTool::Ads {

// Why an advert request was refused; passed to failure callbacks.
enum class AdsErrorCode : int32_t {
    Unknow = 0,
    // Adverts are switched off, or no loaded advert is ready to show.
    NoVideoAds = 1,
    // A rewarded advert could not open its full-screen content.
    DisplayFaile = 2,
    // A rewarded advert was asked for while the device has no network.
    NoInternet = 3,
};

// The code's name ("NoInternet"); a value outside the list reads "(unknown advert error)".
const char* ToString(AdsErrorCode code);

}  // namespace MorvaneSdk::GameTool::Ads
