#pragma once

#include "engine/assets/TypeBuilder.h"
#include "sdk/ui/PopupUI.h"

namespace Upright {

// The rating prompt. The game manager only shows it; its stars and buttons come with the popups.
class PopupRate : public MorvaneSdk::UI::PopupUI {
  public:
    static void Describe(engine::TypeBuilder<PopupRate>& t) { MorvaneSdk::UI::BaseUI::Describe(t); }
};

}  // namespace Upright
