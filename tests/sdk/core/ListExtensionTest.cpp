/*
 * Checks ListExtension::Shuffle, which returns a shuffled vector and leaves its input as it was.
 * The tests pin the exact draws by reseeding Random: the same seed replays the same numbers, so a
 * shuffle can be predicted and then compared. Changing the number or order of draws breaks these
 * tests even if the result is still evenly spread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "sdk/core/ListExtension.h"

namespace {

using engine::Random;
using MorvaneSdk::Core::ListExtension;

TEST(ListExtensionTest, EmptyAndSingleListsAreCopiedWithoutADraw) {
    Random::Seed(1);
    const std::vector<int> empty;
    const std::vector<int> single{7};
    EXPECT_EQ(ListExtension::Shuffle(empty), empty);
    EXPECT_EQ(ListExtension::Shuffle(single), single);
    EXPECT_EQ(Random::DrawCount(), 0u);
}

TEST(ListExtensionTest, TwoElementsDrawOneNumberThatDecidesTheSwap) {
    bool seen[2] = {false, false};
    for (uint64_t seed = 0; seed < 64 && !(seen[0] && seen[1]); ++seed) {
        Random::Seed(seed);
        // Peeks at the number the shuffle will draw; reseeding below rewinds the sequence and the
        // draw count, so the count of 1 belongs to Shuffle alone.
        int draw = Random::Range(0, 2);
        seen[draw] = true;

        Random::Seed(seed);
        const std::vector<std::string> list{"a", "b"};
        std::vector<std::string> shuffled = ListExtension::Shuffle(list);

        EXPECT_EQ(Random::DrawCount(), 1u);
        // A draw of 0 swaps positions 0 and 1, while a draw of 1 swaps the last element with
        // itself and changes nothing.
        const std::vector<std::string> expected = draw == 0 ? std::vector<std::string>{"b", "a"} : list;
        EXPECT_EQ(shuffled, expected) << seed;
        EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(ListExtensionTest, SwapsFromTheEndWithOneDrawPerPosition) {
    const std::vector<int> list{10, 20, 30, 40, 50};
    Random::Seed(99);
    std::vector<int> draws;
    for (int n = 5; n > 1; --n)
        draws.push_back(Random::Range(0, n));
    // The draws replayed by hand: position n-1 takes the element at draws[i], for n = 5, 4, 3, 2.
    std::vector<int> expected = list;
    // The ranges must shrink in the order they were drawn: draws[0] goes with n = 5 and position
    // 4, draws[3] with n = 2 and position 1.
    for (int i = 0, n = 5; n > 1; ++i, --n)
        std::swap(expected[draws[i]], expected[n - 1]);

    Random::Seed(99);
    EXPECT_EQ(ListExtension::Shuffle(list), expected);
    EXPECT_EQ(Random::DrawCount(), 4u);
}

TEST(ListExtensionTest, EveryPermutationIsAboutEquallyLikely) {
    Random::Seed(2024);
    const std::array<char, 3> list{'a', 'b', 'c'};
    std::map<std::string, int> counts;
    constexpr int kRuns = 6000;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<char> shuffled = ListExtension::Shuffle(list);
        counts[std::string(shuffled.begin(), shuffled.end())]++;
    }
    // A permutation that never came up has no map entry, so the loop below would miss it without
    // this check.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [permutation, count] : counts)
        EXPECT_NEAR(count, kRuns / 6, kRuns / 6 / 5) << permutation;  // within 20% of 1000
}

TEST(ListExtensionTest, AcceptsAnyIndexableList) {
    const std::deque<int> list{1, 2, 3, 4};
    std::vector<int> shuffled = ListExtension::Shuffle(list);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin(), list.end()));
    EXPECT_EQ(list, (std::deque<int>{1, 2, 3, 4}));
}

}  // namespace
