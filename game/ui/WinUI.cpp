#include "game/ui/WinUI.h"

namespace Upright {

void WinUI::ChangeCoinEarn(int coinEarn) {
    _cointEarn = coinEarn;
    _txtCoinEarn = std::to_string(coinEarn);
}

}  // namespace Upright
