#pragma once

#include <cstdint>

namespace Upright {

// Keys of the scope registry. Only Global is registered and asked for in this game.
enum class GameScope : int32_t { Global = 0, Gameplay = 1 };

}  // namespace Upright
