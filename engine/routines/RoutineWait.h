#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// What a suspended routine frame waits for; the runner reads it before each resume.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, Frame, Condition };

    Kind kind = Kind::None;
    double until = 0.0;  // GameTime / RealTime: the clock reading to reach
    uint64_t frame = 0;  // Frame: the frame count to reach
    std::function<bool()> condition;
};

}  // namespace engine
