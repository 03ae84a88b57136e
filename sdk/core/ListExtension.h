#pragma once

#include <algorithm>
#include <ranges>
#include <vector>

#include "engine/core/Random.h"

namespace MorvaneSdk::Core {

class ListExtension {
  public:
    // A shuffled copy of the list; the list itself is not touched. Fisher-Yates from the end, each
    // draw from the engine's global generator, so a run repeats from its seed: a list of n elements
    // draws n - 1 numbers (none for an empty or one-element list).
    template <std::ranges::random_access_range List>
    static std::vector<std::ranges::range_value_t<List>> Shuffle(const List& list) {
        std::vector<std::ranges::range_value_t<List>> result;
        result.reserve(static_cast<size_t>(std::ranges::size(list)));
        for (const auto& element : list)
            result.push_back(element);
        int n = static_cast<int>(result.size());
        while (n > 1) {
            int k = engine::Random::Range(0, n);
            --n;
            std::iter_swap(result.begin() + k, result.begin() + n);
        }
        return result;
    }
};

}  // namespace MorvaneSdk::Core
