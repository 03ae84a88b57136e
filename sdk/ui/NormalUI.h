#pragma once

#include "sdk/ui/BaseUI.h"

namespace MorvaneSdk::UI {

// Base of the screens of the normal layer.
class NormalUI : public BaseUI {
  public:
    ::MorvaneSdk::UI::UILayer UILayer() const override { return ::MorvaneSdk::UI::UILayer::Normal; }
};

}  // namespace MorvaneSdk::UI
