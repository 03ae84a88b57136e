/*
 * Turns a game state into its enumerator's name as a string literal, which the caller must not
 * free.
 */
#include "game/events/GameState.h"

namespace Upright {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::None:
            return "None";
        case GameState::Ready:
            return "Ready";
        case GameState::Start:
            return "Start";
        case GameState::Play:
            return "Play";
        case GameState::Win:
            return "Win";
        case GameState::Lose:
            return "Lose";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

}  // namespace Upright
