#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// One authored point of a curve: at `time` the curve passes through `value`; the tangents are the
// slopes (value per unit of time) on the incoming and the outgoing side of the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// An authored curve: keyframes sorted by time, cubic Hermite between neighbours, held at the first
// and last value outside the key range. No keys evaluates to 0; one key to its value everywhere.
//
// Plain data so that content files can carry it. Its JSON form is
//     {"keys": [[time, value, inTangent, outTangent], ...]}
// with the keys in increasing time. Whoever fills `keys` directly can ask Validate() whether the
// keys are usable; Evaluate() never fails, but unsorted keys give an unspecified (finite) shape.
class AnimationCurve {
  public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {}

    // A straight line through (startTime, startValue) and (endTime, endValue).
    static AnimationCurve Linear(float startTime = 0.0f, float startValue = 0.0f, float endTime = 1.0f,
                                 float endValue = 1.0f);
    // Flat at both ends: starts slowly, speeds up, slows down again.
    static AnimationCurve EaseInOut(float startTime = 0.0f, float startValue = 0.0f, float endTime = 1.0f,
                                    float endValue = 1.0f);

    float Evaluate(float time) const;

    // Inserts the key at its place in time order; a key at an existing time replaces that key.
    void AddKey(const Keyframe& key);

    // Empty when the keys are usable; otherwise a sentence naming the first offending key.
    std::string Validate() const;

  private:
    static float Segment(const Keyframe& from, const Keyframe& to, float time);
};

}  // namespace engine
