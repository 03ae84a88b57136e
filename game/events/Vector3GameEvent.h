#pragma once

#include "engine/core/Math.h"
#include "game/events/BaseGameEvent.h"

namespace Upright {

// Carries a 3-component vector.
class Vector3GameEvent : public BaseGameEvent<engine::Vec3> {};

}  // namespace Upright
