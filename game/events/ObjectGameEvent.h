#pragma once

#include "engine/core/Handle.h"
#include "game/events/BaseGameEvent.h"

namespace Upright {

// Carries a reference to an engine object; none once that object is destroyed.
class ObjectGameEvent : public BaseGameEvent<engine::Handle<engine::Object>> {};

}  // namespace Upright
