/*
 * Checks curve evaluation against values worked out by hand, then how keys are added and how bad
 * keys are reported. Keys are written as time, value, arriving tangent and leaving tangent. The
 * last test also evaluates curves that fail validation, since evaluation must give finite numbers
 * even for those.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, EvaluatesKnownShapes) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float value;
    };
    const AnimationCurve tangents({{0, 0, 0, 2}, {1, 1, 0, 0}});  // leaves steeply, arrives flat
    // For the line from (2, 10) to (4, 20), time 3.5 is 0.75 of the way, giving 10 + 0.75 * 10 =
    // 17.5. Smoothstep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    const Case cases[] = {
        {"empty", AnimationCurve{}, 0.3f, 0.0f},
        {"one key", AnimationCurve({{0.5f, 4.0f, 1, 1}}), -10.0f, 4.0f},
        {"one key", AnimationCurve({{0.5f, 4.0f, 1, 1}}), 10.0f, 4.0f},
        {"linear", AnimationCurve::Linear(), 0.25f, 0.25f},
        {"linear 2..4 -> 10..20", AnimationCurve::Linear(2, 10, 4, 20), 3.5f, 17.5f},
        {"ease in-out, middle", AnimationCurve::EaseInOut(), 0.5f, 0.5f},
        {"ease in-out, quarter (smoothstep)", AnimationCurve::EaseInOut(), 0.25f, 0.15625f},
        {"hermite with tangents", tangents, 0.5f, 0.75f},  // 0.5 (h01) + 2 * 0.125 (h10)
        {"clamped before", AnimationCurve::Linear(1, 5, 2, 7), 0.0f, 5.0f},
        {"clamped after", AnimationCurve::Linear(1, 5, 2, 7), 9.0f, 7.0f},
        {"on a middle key", AnimationCurve({{0, 0, 0, 0}, {1, 3, 0, 0}, {2, 0, 0, 0}}), 1.0f, 3.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-6f) << c.name << " at " << c.time;
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndReplacesAKeyAtTheSameTime) {
    AnimationCurve curve;
    // The keys arrive out of order, and the fourth call repeats time 0.5, so three keys remain and
    // 5 has replaced 7.
    curve.AddKey({1, 10, 0, 0});
    curve.AddKey({0, 0, 0, 0});
    curve.AddKey({0.5f, 7, 0, 0});
    curve.AddKey({0.5f, 5, 0, 0});
    ASSERT_EQ(curve.keys.size(), 3u);
    EXPECT_EQ(curve.keys[0].time, 0.0f);
    EXPECT_EQ(curve.keys[1].value, 5.0f);
    EXPECT_EQ(curve.keys[2].time, 1.0f);
    // An empty message means the curve is valid.
    EXPECT_EQ(curve.Validate(), "");
}

TEST(AnimationCurve, ValidateNamesTheFirstBadKeyAndEvaluateStaysFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<Keyframe> keys;
        const char* message;
    };
    // Times must strictly increase, so an equal time is reported just like an earlier one.
    const Case cases[] = {
        {{{0, 0, 0, 0}, {1, nan, 0, 0}}, "key 1 has a value that is not a finite number"},
        {{{0, 0, 0, 0}, {1, 1, 0, 0}, {0.5f, 2, 0, 0}}, "key 2 does not come after the previous key in time"},
        {{{0, 0, 0, 0}, {0, 1, 0, 0}}, "key 1 does not come after the previous key in time"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnimationCurve(c.keys).Validate(), c.message);
    // These indices depend on the order of the table above: 1 is the unsorted curve, 2 the one
    // with two keys at time 0.
    const AnimationCurve unsorted(cases[1].keys);
    const AnimationCurve duplicate(cases[2].keys);
    // The times fall before, on, between and after the keys. Two keys at one time span zero
    // seconds, where a plain division by the span would not stay finite.
    for (float t : {-1.0f, 0.0f, 0.25f, 0.75f, 2.0f}) {
        EXPECT_TRUE(std::isfinite(unsorted.Evaluate(t)));
        EXPECT_TRUE(std::isfinite(duplicate.Evaluate(t)));
    }
}

}  // namespace
