#pragma once

#include <cstdint>

namespace engine {

// The global random generator. Everything random in the engine and the game draws from it, so a run
// is reproducible from its seed. PCG32: the same sequence on every compiler and standard library.
class Random {
  public:
    static void Seed(uint64_t seed);
    static uint32_t NextUInt();
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float Value();
    // How many numbers have been drawn since the last Seed; lets tests see that nothing was drawn.
    static uint64_t DrawCount();
};

}  // namespace engine
