#pragma once

namespace engine {

// `co_await WaitForSeconds{s}` inside a Routine: resumes once `s` seconds of game time have passed.
// Game time follows the time scale, so a scale of 0 holds the routine where it is. A wait of zero or
// fewer seconds does not suspend at all.
struct WaitForSeconds {
    double seconds = 0.0;
};

}  // namespace engine
