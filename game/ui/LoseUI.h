#pragma once

#include "engine/assets/TypeBuilder.h"
#include "sdk/ui/NormalUI.h"

namespace Upright {

// The screen shown after a loss. The game manager only shows it; its revive and continue buttons come
// with the screens.
class LoseUI : public MorvaneSdk::UI::NormalUI {
  public:
    static void Describe(engine::TypeBuilder<LoseUI>& t) { MorvaneSdk::UI::BaseUI::Describe(t); }
};

}  // namespace Upright
