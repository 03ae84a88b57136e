#pragma once

#include <cstdint>

namespace MorvaneSdk::UI {

// Where a screen goes in the UI hierarchy: popups above normal screens, always-top screens above both.
enum class UILayer : int32_t { Normal = 0, Popup = 1, AlwaysTop = 2 };

}  // namespace MorvaneSdk::UI
