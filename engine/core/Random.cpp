/*
 * Keeps one process-wide generator, created on first use with a fixed seed, so runs repeat even if
 * Seed is never called. Every integer and float is derived from Next, which advances the state and
 * counts the draw.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;

struct Pcg32 {
    uint64_t state = 0;
    uint64_t draws = 0;

    void Seed(uint64_t seed) {
        state = 0;
        Next();
        state += seed;
        Next();
        // The two warm-up steps above went through Next and must not count as draws.
        draws = 0;
    }
    uint32_t Next() {
        uint64_t old = state;
        state = old * kMultiplier + kIncrement;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        ++draws;
        // The mask keeps the left shift at 0 when rot is 0, where a shift by 32 would be
        // undefined.
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    }
};

Pcg32& Generator() {
    static Pcg32 generator = [] {
        Pcg32 g;
        g.Seed(0x5eedu);
        return g;
    }();
    return generator;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    Generator().Seed(seed);
}

uint32_t Random::NextUInt() {
    return Generator().Next();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift with rejection: unbiased for every span.
    uint64_t product = uint64_t{NextUInt()} * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        // For a span of 6 the threshold is 2^32 mod 6 = 4, so low words 0 to 3 are redrawn. One
        // call can therefore use several draws.
        auto threshold = static_cast<uint32_t>((uint64_t{1} << 32) % span);
        while (low < threshold) {
            product = uint64_t{NextUInt()} * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<int64_t>(product >> 32));
}

float Random::Value() {
    // 24 bits fit a float exactly, and dividing by the largest such value makes 1.0 reachable.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

uint64_t Random::DrawCount() {
    return Generator().draws;
}

}  // namespace engine
