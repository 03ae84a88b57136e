#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "app/StartScreenStandIn.h"
#include "engine/assets/Harness.h"
#include "game/events/GameState.h"

namespace Upright {

// Plays the loaded gameplay scene without a window: steps the frame loop at 60 fps, taps on the
// given frames and reports every state change. Until the screens exist it plays through the start
// screen's stand-in: a non-revive Ready moves on to Start, and the first tap in Start begins play
// with the first jump. Later taps reach the bottle through the input module, as a player's would.
class HeadlessSession {
  public:
    enum class Outcome { Win, Lose, None };

    HeadlessSession(engine::Harness& harness, std::ostream& out);
    ~HeadlessSession();

    // Taps on these frames (counted from 1, the first frame of this call), then steps on until the
    // level is won or lost, or for maxFrames frames in all. Each call is one attempt.
    Outcome Play(const std::vector<uint64_t>& tapFrames, uint64_t maxFrames);
    // The same, asking before each frame whether to tap on it: a player who reacts to what the
    // bottle does (the observer sees every frame after it is stepped).
    Outcome Play(const std::function<bool(uint64_t frame)>& tapOn, uint64_t maxFrames);
    // Called after every frame Play steps, with its number; returning false ends the attempt there
    // (with the outcome so far). An autoplayer watches the bottle through it.
    void SetFrameObserver(std::function<bool(uint64_t frame)> observer) { _observer = std::move(observer); }
    // The last frame Play stepped.
    uint64_t Frame() const { return _frame; }
    bool Ready() const { return _start.Ready(); }
    // The level waits on its start screen for the first tap.
    bool StartScreenUp() const { return _start.IsUp(); }

  private:
    void OnState(GameState state);
    void Tap();

    engine::Harness& _harness;
    std::ostream& _out;
    StartScreenStandIn _start;
    uint64_t _frame = 0;
    Outcome _outcome = Outcome::None;
    std::function<bool(uint64_t)> _observer;
};

const char* ToString(HeadlessSession::Outcome outcome);

}  // namespace Upright
