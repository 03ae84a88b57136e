/*
 * Checks the easing functions by number, by known values, by symmetry and by name. Several tests
 * walk the enum by index, so they also cover an ease added later, provided the enum stays
 * contiguous from 0 and keeps its In, Out, InOut grouping. Progress may leave the range 0 to 1 in
 * between, as InBack and InElastic show, but the two ends are exact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseProgress;

// The index must lie in 0 to kEaseCount - 1; nothing checks it here.
Ease At(int index) {
    return static_cast<Ease>(index);
}

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneExactlyAndClampsItsInput) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const Ease ease = At(i);
        EXPECT_EQ(EaseProgress(ease, 0.0f), 0.0f) << engine::ToString(ease);
        EXPECT_EQ(EaseProgress(ease, 1.0f), 1.0f) << engine::ToString(ease);
        EXPECT_EQ(EaseProgress(ease, -0.5f), 0.0f) << engine::ToString(ease);
        EXPECT_EQ(EaseProgress(ease, 1.5f), 1.0f) << engine::ToString(ease);
        // NaN fails ordinary comparisons and could slip through a simple clamp, so it is tested
        // separately and must count as the start.
        EXPECT_EQ(EaseProgress(ease, std::nanf("")), 0.0f) << engine::ToString(ease);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The InOut samples at 0.25 lie in the first half: InOutCubic gives 4 * 0.25^3 = 0.0625. The
    // two OutBounce samples fall on different arcs: 7.5625 * 0.2^2 = 0.3025 is on the first.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},     {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},    {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.1339746f},   {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::InElastic, 0.9f, -0.25f},  // -2^-1 * sin(-1.75 * 2pi/3)
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseProgress(c.ease, c.t), c.expected, 1e-6f)
            << engine::ToString(c.ease) << " at " << c.t;
}

TEST(Ease, OutMirrorsInAndInOutIsPointSymmetric) {
    // Families are laid out In, Out, InOut after Linear.
    for (int family = 1; family + 2 < engine::kEaseCount; family += 3) {
        // The loop condition admits complete groups of three, the first being indices 1, 2 and 3.
        const Ease in = At(family);
        const Ease out = At(family + 1);
        const Ease inOut = At(family + 2);
        for (float t : {0.1f, 0.3f, 0.7f}) {
            // With the quadratic pair at 0.3, In at 0.7 is 0.49, so Out must be 0.51.
            EXPECT_NEAR(EaseProgress(out, t), 1.0f - EaseProgress(in, 1.0f - t), 1e-5f)
                << engine::ToString(out);
            EXPECT_NEAR(EaseProgress(inOut, 1.0f - t), 1.0f - EaseProgress(inOut, t), 1e-5f)
                << engine::ToString(inOut);
        }
        // The sample times above miss the midpoint, where the two halves of an InOut ease meet.
        EXPECT_NEAR(EaseProgress(inOut, 0.5f), 0.5f, 1e-6f) << engine::ToString(inOut);
    }
}

TEST(Ease, NamesRoundTrip) {
    for (int i = 0; i < engine::kEaseCount; ++i)
        EXPECT_EQ(engine::ParseEase(engine::ToString(At(i))), At(i));
    // Parsing is case-sensitive, and an unknown name gives an empty result instead of a default
    // ease.
    EXPECT_FALSE(engine::ParseEase("outquad").has_value());
}

}  // namespace
