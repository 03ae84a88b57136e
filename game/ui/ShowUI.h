#pragma once

#include <functional>

#include "sdk/ui/BaseUI.h"
#include "sdk/ui/UITypeName.h"

namespace Upright {

// How the game's screens and managers show a screen: UIManager::TryShowUI with the screen shown at
// once. A screen that nothing serves yet (no UI manager, or an identifier without a screen asset)
// gives none, and is reported once per identifier in a world (information), so play goes on without it and
// the log still says what was missing.
MorvaneSdk::UI::BaseUI* ShowUI(MorvaneSdk::UI::UITypeName id, std::function<void()> onOpen = {},
                               std::function<void()> onClose = {});

// The screen cast to its class; none when it is not served or of another class.
template <class Screen>
Screen* ShowUIAs(MorvaneSdk::UI::UITypeName id, std::function<void()> onOpen = {},
                 std::function<void()> onClose = {}) {
    return dynamic_cast<Screen*>(ShowUI(id, std::move(onOpen), std::move(onClose)));
}

}  // namespace Upright
