#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "game/events/GameState.h"

namespace engine {
class Harness;
}

namespace Upright {

class CanvasManager;
class GameManager;
class GameStateEvent;

// Does what the start screen's tap will do once that screen exists: the first tap in Start, once the
// canvas manager has closed the loading, begins play with the first jump (the canvas manager moves
// every fresh Ready on to Start). The headless session and the window both play through it, so a
// scripted tap and a player's click start a level the same way.
class StartScreenStandIn {
  public:
    // Finds the game manager and the game-state channel of the loaded gameplay scene.
    explicit StartScreenStandIn(engine::Harness& harness);
    ~StartScreenStandIn();
    StartScreenStandIn(const StartScreenStandIn&) = delete;
    StartScreenStandIn& operator=(const StartScreenStandIn&) = delete;

    // False when the scene has no game manager, canvas manager or game-state channel; then nothing
    // happens.
    bool Ready() const { return _game != nullptr; }
    GameManager* Game() const { return _game; }

    // Called with every state the channel announces, after the stand-in has taken note of it.
    void SetStateObserver(std::function<void(GameState)> observer) { _observer = std::move(observer); }

    // The level waits for its first tap: the loading has closed and the state is Start.
    bool IsUp() const;
    // A tap on the screen. In Start it begins play with the first jump and returns true; in any other
    // state it returns false and the tap belongs to the game (the bottle reads it from the input).
    bool StartOnTap();

  private:
    void OnState(GameState state);

    GameManager* _game = nullptr;
    CanvasManager* _canvas = nullptr;
    std::shared_ptr<GameStateEvent> _states;
    std::function<void(GameState)> _observer;
};

}  // namespace Upright
