#pragma once

#include <cstdint>

namespace MorvaneSdk::UI {

// The identifiers of the game's screens and popups; UIManager::TryShowUI takes one.
enum class UITypeName : int32_t {
    Loading = 0,
    MainUI = 1,
    StartUI = 2,
    InGameUI = 3,
    ChangeSkinUI = 4,
    WinUI = 5,
    LoseUI = 6,
    Tutorial = 7,
    PopupNoAd = 8,
    PopupNoInternet = 9,
    PopupRate = 10,
    PopupNotify = 11,
    RewardSkinUI = 12,
    TransitionUI = 13,
};

// The identifier's name ("WinUI"); a value outside the list reads "(unknown screen identifier)".
const char* ToString(UITypeName name);

}  // namespace MorvaneSdk::UI
