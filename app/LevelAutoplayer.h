#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/HeadlessAttempt.h"
#include "app/RestingPlayer.h"
#include "engine/core/Math.h"

namespace Upright {

// Proves a map winnable by a person: a breadth-first search over moves on the headless game, each
// move made from the bottle standing at rest (RestingPlayer), never from a bottle still dropping in
// or flying. From each resting place it tries one tap a short or a long wait later, or a double
// jump with the second tap early, midway or late in its reach, each played from a fresh game. A
// move counts only when each of its taps may come a few frames early or late and still leave the
// bottle on the same block; a landing on a block already reached is not explored again, so the
// search grows with the blocks, not with the taps.
//
// A found win is then measured tap by tap: the tap is moved earlier and later, frame by frame, the
// other taps keeping their offsets from the rest before them, and the level must still be won. A
// tap's timing window is the span of frames it may fall on; the schedule stands only when every
// window is at least the level's floor (100 ms, 66 ms for a level marked hard). Everything is on the
// fixed clock: the same map and budget always give the same schedule.
class LevelAutoplayer {
  public:
    using Move = RestingPlayer::Move;

    struct Budget {
        int maxAttempts = 3000;  // games played in all
        int maxJumps = 40;       // moves in one schedule
    };

    struct Result {
        bool won = false;
        std::string reason;          // why not, when not won (or why the map is unsound)
        std::vector<uint64_t> taps;  // the winning schedule, as frames of the fresh game
        std::vector<Move> moves;     // the same, as moves from rests
        std::vector<int> windows;    // per tap: the frames it may move, early and late added
        bool hard = false;           // the level is marked hard
        std::vector<std::string> warnings;  // what the game warned of while it made the map
        uint64_t winFrame = 0;       // the frame the win was announced on
        engine::Vec3 finalPosition{0.0f};
        int attempts = 0;
        uint64_t simulatedFrames = 0;  // over every game played

        // The narrowest tap window in milliseconds, and the tap (from 0) that has it.
        double NarrowestWindowMs() const;
        size_t NarrowestTap() const;
    };

    // Frames after a rest the moves tap on: a quick and a calm player, and for a single jump also
    // one who lets a platform finish its travel.
    static constexpr uint64_t kWaits[] = {10, 40};
    static constexpr uint64_t kPatientWait = 120;
    // Frames from the double jump's first tap to its second. The jump cooldown is 15 frames; the
    // shortest gap leaves room for its first tap to come 3 frames late.
    static constexpr uint64_t kDoubleGaps[] = {20, 24, 28, 33, 39};
    // Floors of the timing window, and what a designer's "hard" mark lowers it to.
    static constexpr double kWindowFloorMs = 100.0;
    static constexpr double kHardWindowFloorMs = 66.0;
    // Windows are measured this many frames each way at most (so printed up to 200 ms).
    static constexpr int kMeasureFrames = 6;
    static constexpr double kFrameMs = 1000.0 / 60.0;
    static constexpr uint64_t kMaxStartFrames = 300;
    // A bottle that moves less than this in each of so many frames has settled.
    static constexpr float kSettledMetres = 1e-4f;
    static constexpr uint64_t kSettledFrames = 5;

    LevelAutoplayer(HeadlessAttempt::Setup setup, Budget budget);

    Result Search();

  private:
    struct Node {
        std::vector<Move> moves;
        int block = -1;
    };

    // Plays the start until the start screen waits for its tap, and checks the map on the way.
    bool Start(Result& result);
    RestingPlayer::Run Play(const std::vector<Move>& moves, Result& result, RestingPlayer::Shift shift);
    Result& OutOfGames(Result& result, const std::string& furthest, const std::string& narrowWin) const;
    bool Spent(const Result& result) const { return result.attempts >= _budget.maxAttempts; }
    // The frames tap number `tap` may move, early and late added, measured up to `limit` each way,
    // with the bottle still standing on `block` after the last move (or the level won; only a win
    // counts when block is -1).
    int Window(const std::vector<Move>& moves, size_t tap, int block, int limit, Result& result);
    // Each tap of the last move has a window of at least the floor, ending on `block`; else `why`
    // says which does not.
    bool Steady(const std::vector<Move>& moves, int block, Result& result, std::string& why);
    // Measures every tap's window of a winning schedule; false, with `why`, when one is under the floor.
    bool MeasureWindows(const std::vector<Move>& moves, Result& result, std::string& why);
    double FloorMs() const;
    int FloorFrames() const;
    static std::vector<Move> Moves();
    static size_t TapCount(const std::vector<Move>& moves);
    static std::string CheckMap(HeadlessAttempt& attempt);

    HeadlessAttempt::Setup _setup;
    Budget _budget;
    RestingPlayer _player;
    bool _hard = false;
};

}  // namespace Upright
