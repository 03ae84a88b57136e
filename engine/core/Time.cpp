/*
 * Caps a frame before scaling it: a 1 s stall at time scale 2 adds 2/3 s of game time.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realSeconds) {
    realSeconds = std::max(realSeconds, 0.0);
    ++_frameCount;
    _unscaledDeltaTime = realSeconds;
    _deltaTime = std::min(realSeconds, kMaximumDeltaTime) * _timeScale;
    _gameTime += _deltaTime;
    _realTime += realSeconds;
}

}  // namespace engine
