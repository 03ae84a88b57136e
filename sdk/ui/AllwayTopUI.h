#pragma once

#include "sdk/ui/BaseUI.h"

namespace MorvaneSdk::UI {

// Base of the screens of the always-top layer.
class AllwayTopUI : public BaseUI {
  public:
    ::MorvaneSdk::UI::UILayer UILayer() const override { return ::MorvaneSdk::UI::UILayer::AlwaysTop; }
};

}  // namespace MorvaneSdk::UI
