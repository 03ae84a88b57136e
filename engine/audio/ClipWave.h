#pragma once

#include <cstdint>

namespace engine {

// The wave shape of a generated clip.
enum class ClipWave : int32_t { Sine = 0, Square = 1, Triangle = 2, Saw = 3, Noise = 4 };

}  // namespace engine
