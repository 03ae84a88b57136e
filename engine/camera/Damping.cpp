#include "engine/camera/Damping.h"

#include <cmath>

namespace engine {

float DampingShare(float dampingSeconds, double deltaTime) {
    if (dampingSeconds <= 0.0f)
        return 1.0f;
    if (deltaTime <= 0.0)
        return 0.0f;
    // After dampingSeconds the remaining gap is exp(-ln 100) = 1% of the starting one.
    const double rate = std::log(100.0) / dampingSeconds;
    return static_cast<float>(1.0 - std::exp(-rate * deltaTime));
}

}  // namespace engine
