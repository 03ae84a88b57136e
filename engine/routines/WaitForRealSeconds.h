#pragma once

namespace engine {

// `co_await WaitForRealSeconds{s}` inside a Routine: like WaitForSeconds, but on unscaled real time, for
// code that must go on while the time scale is 0 (a paused game's interface).
struct WaitForRealSeconds {
    double seconds = 0.0;
};

}  // namespace engine
