/*
 * Builds, edits, checks and samples keyframe curves. Evaluate holds the end values outside the key
 * range and otherwise finds the two keys around the time and hands them to Segment. Its binary
 * search relies on keys sorted by time, which AddKey preserves and Validate checks.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float span = endTime - startTime;
    // Two keys at the same time have no slope; 0 avoids dividing by zero.
    const float slope = span != 0.0f ? (endValue - startValue) / span : 0.0f;
    return AnimationCurve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({{startTime, startValue, 0.0f, 0.0f}, {endTime, endValue, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty())
        return 0.0f;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // Finds the first key strictly later than time: with keys at 0, 1 and 2, time 1 picks the
    // segment from 1 to 2.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys.begin() || next == keys.end())
        return keys.back().value;  // only reachable with unsorted keys
    return Segment(*(next - 1), *next, time);
}

float AnimationCurve::Segment(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    if (!(span > 0.0f))
        return to.value;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span on them
    // below. For the default EaseInOut at 0.25 both tangents are 0 and h01 is 0.15625, which is
    // the result.
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

void AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    // Replacing on an equal time keeps the times strictly increasing, as Validate demands.
    if (at != keys.end() && at->time == key.time)
        *at = key;
    else
        keys.insert(at, key);
}

std::string AnimationCurve::Validate() const {
    for (size_t i = 0; i < keys.size(); ++i) {
        const Keyframe& k = keys[i];
        if (!std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inTangent) ||
            !std::isfinite(k.outTangent))
            return "key " + std::to_string(i) + " has a value that is not a finite number";
        // Equal times are refused as well, since they leave a segment of no length.
        if (i > 0 && !(keys[i - 1].time < k.time))
            return "key " + std::to_string(i) + " does not come after the previous key in time";
    }
    return {};
}

}  // namespace engine
