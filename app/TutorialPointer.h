#pragma once

#include "engine/assets/Harness.h"

namespace Upright {

// A player lets the tutorial's pointer settle on its control before tapping it: until it has, the
// overlay takes every touch. Steps frames until no tutorial item is settling (at most maxFrames);
// false when one still is.
bool WaitForTutorialPointer(engine::Harness& harness, int maxFrames = 120);

}  // namespace Upright
