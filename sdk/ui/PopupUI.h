#pragma once

#include "sdk/ui/BaseUI.h"

namespace MorvaneSdk::UI {

// Base of the screens of the popup layer.
class PopupUI : public BaseUI {
  public:
    ::MorvaneSdk::UI::UILayer UILayer() const override { return ::MorvaneSdk::UI::UILayer::Popup; }
};

}  // namespace MorvaneSdk::UI
