#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The standard easing curves (Penner's formulas). Each maps normalised time [0, 1] to normalised
// progress with Ease(0) = 0 and Ease(1) = 1; Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Progress at normalised time t; t is clamped to [0, 1] (NaN counts as 0), and the end points are
// exact.
float EaseProgress(Ease ease, float t);

// The enumerator's name ("OutQuad"), for content files and messages.
const char* ToString(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
