#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/HeadlessAttempt.h"
#include "app/HeadlessSession.h"
#include "engine/core/Math.h"

namespace Upright {

// Proves a map winnable by playing it: a breadth-first search over tap schedules on the headless
// game. From each resting place (the start screen, then every landing) it tries a few moves — one
// tap a short or a long wait later, or a double jump with the second tap early, midway or late in
// its window — each played from a fresh game. A move that loses is dropped; a landing on a block
// already reached is not explored again, so the search grows with the blocks, not with the taps.
// The first win found uses the fewest jumps. Everything is on the fixed clock: the same map and
// budget always give the same schedule.
class LevelAutoplayer {
  public:
    struct Budget {
        int maxAttempts = 400;  // games played in all
        int maxJumps = 40;      // moves in one schedule
    };

    struct Result {
        bool won = false;
        std::string reason;          // why not, when not won (or why the map is unsound)
        std::vector<uint64_t> taps;  // the winning schedule
        uint64_t winFrame = 0;       // the frame the win was announced on
        engine::Vec3 finalPosition{0.0f};
        int attempts = 0;
        uint64_t simulatedFrames = 0;  // over every game played
    };

    // The frames after each resting place the moves tap on.
    static constexpr uint64_t kShortWait = 6;
    static constexpr uint64_t kLongWait = 30;
    // Gaps inside the jump cooldown (0.25 s) would only waste the second tap.
    static constexpr uint64_t kDoubleGaps[] = {18, 22, 27, 33, 40};  // 0.3 s to 0.67 s at 60 fps
    // A flight that has not come to rest this long after its last tap is dropped.
    static constexpr uint64_t kMaxFlightFrames = 300;
    // The bottle's first frames after a tap still touch the block it left.
    static constexpr uint64_t kLeaveFrames = 5;
    static constexpr uint64_t kMaxStartFrames = 300;

    LevelAutoplayer(HeadlessAttempt::Setup setup, Budget budget);

    Result Search();

  private:
    struct Node {
        std::vector<uint64_t> taps;
        uint64_t restFrame = 0;
        int jumps = 0;
        int block = -1;
    };
    struct Probe {
        HeadlessSession::Outcome outcome = HeadlessSession::Outcome::None;
        bool rested = false;
        uint64_t frame = 0;
        int block = -1;  // the map object nearest the resting bottle
        std::string blockName;
        engine::Vec3 position{0.0f};
        std::string error;
    };

    // Plays the start until the start screen waits for its tap, and checks the map on the way.
    bool Start(Node& root, Result& result);
    Probe Play(const std::vector<uint64_t>& taps);
    static std::vector<std::vector<uint64_t>> Moves(uint64_t restFrame);
    static std::string CheckMap(HeadlessAttempt& attempt);

    HeadlessAttempt::Setup _setup;
    Budget _budget;
    std::string _startName;
};

}  // namespace Upright
