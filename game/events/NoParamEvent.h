#pragma once

#include "game/events/BaseGameEvent.h"

namespace Upright {

// A channel without payload.
class NoParamEvent : public BaseGameEvent<void> {};

}  // namespace Upright
