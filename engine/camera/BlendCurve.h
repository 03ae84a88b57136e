#pragma once

#include <cstdint>

namespace engine {

// How a camera blend spreads its progress over its time.
enum class BlendCurve : int32_t {
    Linear = 0,     // the same progress every second
    EaseInOut = 1,  // starts and ends gently (smoothstep)
};

// Progress of a blend, 0 to 1, after the share t (clamped to 0..1) of its time.
float BlendProgress(BlendCurve curve, float t);

}  // namespace engine
