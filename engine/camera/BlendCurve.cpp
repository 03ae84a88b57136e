/*
 * Returns the clamped share of time as it is or smoothed: with EaseInOut, 0.25 becomes 0.0625 *
 * 2.5 = 0.15625.
 */
#include "engine/camera/BlendCurve.h"

#include <algorithm>

namespace engine {

float BlendProgress(BlendCurve curve, float t) {
    const float x = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case BlendCurve::EaseInOut:
            return x * x * (3.0f - 2.0f * x);
        case BlendCurve::Linear:
            break;
    }
    return x;
}

}  // namespace engine
