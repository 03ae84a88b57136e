#pragma once

#include <cstdint>
#include <ostream>

#include "engine/assets/Harness.h"

namespace engine {
class Button;
}

namespace Upright {

class SkinItemUI;
class SkinUI;

// The skin shop played without a window, as a player plays it: every step presses a control where
// it is on the screen (the UI's hit test deciding what the touch reaches), steps the frames that
// read the press and the release, and reports what came of it. Starts from the start screen.
class ShopSession {
  public:
    ShopSession(engine::Harness& harness, std::ostream& out);

    // Presses the start screen's shop button; true once the shop is up.
    bool Open();
    bool Close();
    // The skin tab (true) or the trail tab.
    bool ShowTab(bool skins);
    // A cell of the tab on show, by item id.
    bool PressCell(int id);
    // Presses the random unlock and waits for its highlight to end; the id it unlocked, or -1 when
    // nothing ran (coins short, every coin item owned, no shop).
    int RandomUnlock(uint64_t maxFrames = 600);
    bool FreeCoins();

    // The shop on show, if any.
    SkinUI* Shop() const;

  private:
    bool Press(const engine::Button* button);
    int MarkedCell() const;

    engine::Harness& _harness;
    std::ostream& _out;
};

}  // namespace Upright
