#pragma once

#include <cstdint>
#include "game/events/BaseGameEvent.h"

namespace Upright {

// Carries a 32-bit integer; the coin total channel.
class IntGameEvent : public BaseGameEvent<int32_t> {};

}  // namespace Upright
