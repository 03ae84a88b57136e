#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/core/Math.h"
#include "game/events/GameState.h"

namespace engine {
class Button;
}

namespace Upright {

class CanvasManager;
class GameManager;
class GameStateEvent;

// Plays the loaded gameplay scene without a window, as a player would: steps the frame loop at
// 60 fps, taps the middle of the screen on the given frames through the input module (the start
// screen takes the first tap, the bottle the others, the UI's hit test deciding), presses the
// result screens' buttons where they are on the screen, closes a popup that comes up over the start
// screen (the rating prompt) with its close button, and reports every state change. The tutorial's
// own controls are pressed the same way: the double-jump lesson, which stops the game until it is
// answered, as soon as it is up; the others when the caller asks or when they stand between a result
// screen and the next level.
class HeadlessSession {
  public:
    enum class Outcome { Win, Lose, None };

    HeadlessSession(engine::Harness& harness, std::ostream& out);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Taps on these frames (counted from 1, the first frame of this call), then steps on until the
    // level is won or lost, or for maxFrames frames in all. Each call is one attempt.
    Outcome Play(const std::vector<uint64_t>& tapFrames, uint64_t maxFrames);
    // The same, asking before each frame whether to tap on it: a player who reacts to what the
    // bottle does (the observer sees every frame after it is stepped).
    Outcome Play(const std::function<bool(uint64_t frame)>& tapOn, uint64_t maxFrames);
    // After a won or lost attempt: waits for the win or lose screen, presses its continue button
    // and steps on until the next attempt waits on its start screen. False when that does not
    // happen within maxFrames.
    bool Continue(uint64_t maxFrames);
    // Called after every frame Play steps, with its number; returning false ends the attempt there
    // (with the outcome so far). An autoplayer watches the bottle through it.
    void SetFrameObserver(std::function<bool(uint64_t frame)> observer) { _observer = std::move(observer); }
    // The last frame stepped, counted from the first frame of the last Play.
    uint64_t Frame() const { return _frame; }
    // False when the scene has no game manager, canvas manager or game-state channel.
    bool Ready() const { return _game && _canvas && _states; }
    // The level waits on its start screen for the first tap: the loading has closed, the state is
    // Start, and no popup covers it.
    bool StartScreenUp() const;
    // A tap at the middle of the button's rectangle on the screen; false when it is not on the screen
    // or something covers it there.
    bool Press(const engine::Button& button);
    // Presses the control of the tutorial step on show (the reward's claim, a skip, the double-jump
    // lesson's confirm); false when no step with a control of its own is up.
    bool AnswerTutorial();

  private:
    void OnState(GameState state);
    void Tap(engine::Vec2 point);
    const engine::Button* ShownContinueButton() const;
    const engine::Button* ShownTutorialControl() const;
    // A player who follows the double-jump lesson: its confirm is pressed as soon as it is up. True
    // while the press is under way (the frame's own tap waits).
    bool FollowDoubleJumpLesson();
    // The tutorial control last pressed has not clicked yet.
    bool Answering() const;
    const engine::Button* ShownPopupClose() const;
    // Presses the close button of a popup on show, once; true while a popup is on show.
    bool ClosePopup();

    engine::Harness& _harness;
    std::ostream& _out;
    GameManager* _game = nullptr;
    CanvasManager* _canvas = nullptr;
    std::shared_ptr<GameStateEvent> _states;
    uint64_t _frame = 0;
    const engine::Button* _pressedClose = nullptr;
    Outcome _outcome = Outcome::None;
    std::function<bool(uint64_t)> _observer;
    // The world's frame count when a tutorial control was last pressed.
    std::optional<uint64_t> _answeredAt;
};

const char* ToString(HeadlessSession::Outcome outcome);

}  // namespace Upright
