#pragma once

#include "game/events/BaseGameEvent.h"
#include "game/events/GameState.h"

namespace Upright {

// Carries the game state after each change.
class GameStateEvent : public BaseGameEvent<GameState> {};

}  // namespace Upright
