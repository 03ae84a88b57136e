#pragma once

#include "game/events/BaseGameEvent.h"

namespace Upright {

// Carries a float; the level progress channel.
class FloatGameEvent : public BaseGameEvent<float> {};

}  // namespace Upright
