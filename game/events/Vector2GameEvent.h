#pragma once

#include "engine/core/Math.h"
#include "game/events/BaseGameEvent.h"

namespace Upright {

// Carries a 2-component vector.
class Vector2GameEvent : public BaseGameEvent<engine::Vec2> {};

}  // namespace Upright
