#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/HeadlessAttempt.h"
#include "app/HeadlessSession.h"
#include "engine/core/Math.h"

namespace Upright {

// Plays one fresh game the way a person does: every tap is timed from the moment the bottle last
// came to rest, never from the start of the run. At the start screen the bottle drops onto its
// first block; the player sees it stand and taps. After a landing the player sees it stand again
// (on a platform that carries it, it stands still on the platform; a fan that pushes it has to let
// it settle first) and taps a moment later. A move is what the player does from one resting place: one tap, or two for a
// double jump, each so many frames after the rest.
class RestingPlayer {
  public:
    struct Move {
        uint64_t tap = 0;     // frames after the rest
        uint64_t second = 0;  // frames after the rest of the double jump's tap; 0: a single jump
        bool operator==(const Move&) const = default;
    };

    struct Rest {
        uint64_t frame = 0;
        int block = -1;  // the map object nearest the standing bottle
        std::string blockName;
        engine::Vec3 position{0.0f};
        float offCentre = 0.0f;  // how far across the ground the bottle stands from the object's centre
    };

    struct Run {
        HeadlessSession::Outcome outcome = HeadlessSession::Outcome::None;
        std::vector<uint64_t> taps;  // the frames tapped on
        std::vector<Rest> rests;     // the rest each move started from, then the one after the last
        uint64_t frame = 0;          // the last frame played
        engine::Vec3 position{0.0f};
        std::string error;
        // The bottle stood again after the last move (its place is rests.back()).
        bool RestedAfter(size_t moves) const { return outcome == HeadlessSession::Outcome::None && rests.size() > moves; }
    };

    // Moves one tap of a run: tap number `index` (counted over all taps) by `frames`, the other
    // taps keeping their offsets from their rests.
    struct Shift {
        size_t index = SIZE_MAX;
        int64_t frames = 0;
    };

    // The bottle counts as standing when it moved less than this per frame (0.12 m/s) on what it
    // stands on ...
    static constexpr float kStillDistance = 0.002f;
    // ... for this many frames in a row.
    static constexpr int kStillFrames = 3;
    // The first frames after a tap the bottle still stands on the block it leaves.
    static constexpr uint64_t kLeaveFrames = 5;
    // A move after which the bottle has not stood again this long is given up.
    static constexpr uint64_t kMaxRestFrames = 360;

    // Told of every rest as it is found, with the game as it stands then.
    using RestObserver = std::function<void(const Rest&, HeadlessAttempt&)>;

    explicit RestingPlayer(HeadlessAttempt::Setup setup);

    Run Play(const std::vector<Move>& moves) const { return Play(moves, Shift{}); }
    Run Play(const std::vector<Move>& moves, Shift shift, const RestObserver& onRest = {}) const;

  private:
    HeadlessAttempt::Setup _setup;
};

}  // namespace Upright
