#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as the game sees it during a frame. Positions are in pixels of the frame
// (the drawable, larger than the window on high-DPI displays),
// origin at the bottom left (y up), as the UI reads them.
struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
