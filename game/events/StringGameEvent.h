#pragma once

#include <string>
#include "game/events/BaseGameEvent.h"

namespace Upright {

// Carries a string.
class StringGameEvent : public BaseGameEvent<std::string> {};

}  // namespace Upright
