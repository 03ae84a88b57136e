#pragma once

#include <cstdint>

namespace Upright {

// The level cycle's states, carried by the game-state channel. Values are stable: they are stored and
// compared as integers.
enum class GameState : int32_t {
    None = 0,   // before the first state change
    Ready = 1,  // level laid out, bottle placed and frozen on the start point
    Start = 2,  // start screen shown, waiting for the first tap
    Play = 3,   // taps jump, objects move, progress is reported
    Win = 4,    // finish reached
    Lose = 5,   // bottle fell on the floor
};

const char* ToString(GameState state);

}  // namespace Upright
