/*
 * Maps a screen identifier to its name by using its number as a table index, so the names must
 * stay in the enum's order; WinUI is 5 and reads the sixth entry.
 */
#include "sdk/ui/UITypeName.h"

#include <iterator>

namespace MorvaneSdk::UI {

const char* ToString(UITypeName name) {
    static constexpr const char* kNames[] = {
        "Loading",   "MainUI",      "StartUI",      "InGameUI",     "ChangeSkinUI",
        "WinUI",     "LoseUI",      "Tutorial",     "PopupNoAd",    "PopupNoInternet",
        "PopupRate", "PopupNotify", "RewardSkinUI", "TransitionUI",
    };
    const auto index = static_cast<int32_t>(name);
    if (index >= 0 && index < static_cast<int32_t>(std::size(kNames)))
        return kNames[index];
    return "(unknown screen identifier)";
}

}  // namespace MorvaneSdk::UI
