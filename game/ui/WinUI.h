#pragma once

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "sdk/ui/NormalUI.h"

namespace Upright {

// The screen shown after a level is won. So far it holds the coins earned, which the game manager
// hands over right after showing it; its buttons and layout come with the screens.
class WinUI : public MorvaneSdk::UI::NormalUI {
  public:
    static void Describe(engine::TypeBuilder<WinUI>& t) { MorvaneSdk::UI::BaseUI::Describe(t); }

    void ChangeCoinEarn(int coinEarn);

    int CointEarn() const { return _cointEarn; }
    const std::string& CoinEarnText() const { return _txtCoinEarn; }

  private:
    int _cointEarn = 0;
    std::string _txtCoinEarn;
};

}  // namespace Upright
