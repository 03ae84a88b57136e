#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "game/events/GameState.h"

namespace engine {
class Harness;
}

namespace Upright {

class GameManager;
class GameStateEvent;

// Does for the game manager what the start screen will do once the screens exist: after every fresh
// Ready (not a revive) the start screen opens, which moves the state on to Start before the next
// frame; the first tap in Start begins play with the first jump. The headless session and the window
// both play through it, so a scripted tap and a player's click start a level the same way.
class StartScreenStandIn {
  public:
    // Finds the game manager and the game-state channel of the loaded gameplay scene.
    explicit StartScreenStandIn(engine::Harness& harness);
    ~StartScreenStandIn();
    StartScreenStandIn(const StartScreenStandIn&) = delete;
    StartScreenStandIn& operator=(const StartScreenStandIn&) = delete;

    // False when the scene has no game manager or no game-state channel; then nothing happens.
    bool Ready() const { return _game != nullptr; }
    GameManager* Game() const { return _game; }

    // Called with every state the channel announces, after the stand-in has taken note of it.
    void SetStateObserver(std::function<void(GameState)> observer) { _observer = std::move(observer); }

    // Call before each frame: opens the start screen when a fresh Ready came since the last frame.
    void BeforeFrame();
    // A tap on the screen. In Start it begins play with the first jump and returns true; in any other
    // state it returns false and the tap belongs to the game (the bottle reads it from the input).
    bool StartOnTap();

  private:
    void OnState(GameState state);

    GameManager* _game = nullptr;
    std::shared_ptr<GameStateEvent> _states;
    bool _pendingStart = false;
    std::function<void(GameState)> _observer;
};

}  // namespace Upright
