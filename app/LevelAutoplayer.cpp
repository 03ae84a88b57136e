/*
 * Searches breadth-first for a tap schedule that wins a map with enough timing slack, by playing
 * the headless game over and over. Start loads the map, checks it and reads the hard mark that
 * sets the floor; Search then extends schedules taken from a queue of rests and replays each one
 * whole through Play. A candidate win or landing must pass Window, which shifts one tap frame by
 * frame, before it is accepted. One Result travels through the helpers by reference: its attempts
 * count is what Spent holds against the budget, and its reason carries the explanation of a
 * failure.
 */
#include "app/LevelAutoplayer.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <set>
#include <sstream>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/SceneObject.h"
#include "game/controller/LevelDifficulty.h"
#include "game/controller/MapController.h"
#include "game/manager/GameManager.h"
#include "game/objects/FinishBonusObject.h"

namespace Upright {
namespace {

using Outcome = HeadlessSession::Outcome;

GameManager* FindGame(engine::Harness& harness) {
    auto games = harness.GetWorld().FindComponents<GameManager>();
    return games.empty() ? nullptr : games.front();
}

std::string FirstError(const engine::MemoryLogSink& log) {
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level == engine::LogLevel::Error)
            return entry.message;
    return {};
}

std::string Milliseconds(double ms) {
    return std::to_string(static_cast<int>(std::lround(ms))) + " ms";
}

}  // namespace

// Windows are kept in whole frames, so 7 frames give about 116.7 ms. The list is filled only by a
// win that passed MeasureWindows; without one the answer is 0.
double LevelAutoplayer::Result::NarrowestWindowMs() const {
    return windows.empty() ? 0.0 : *std::min_element(windows.begin(), windows.end()) * kFrameMs;
}

// The earliest tap wins a tie. For an empty list min_element returns the end, which equals the
// beginning, so the result is 0.
size_t LevelAutoplayer::Result::NarrowestTap() const {
    return static_cast<size_t>(std::min_element(windows.begin(), windows.end()) - windows.begin());
}

// The parameter is copied into _setup before it is moved into _player. This relies on _setup being
// declared ahead of _player in the class.
LevelAutoplayer::LevelAutoplayer(HeadlessAttempt::Setup setup, Budget budget)
    : _setup(setup), _budget(budget), _player(std::move(setup)) {}

// Both taps count from the rest: wait 10 with gap 20 gives {10, 30}, and a second of 0 marks a
// single tap. The order matters, since Search returns the first acceptable win it meets and its
// stable sort keeps this order among equal landings.
std::vector<LevelAutoplayer::Move> LevelAutoplayer::Moves() {
    std::vector<Move> moves;
    for (uint64_t wait : kWaits)
        moves.push_back({wait, 0});
    moves.push_back({kPatientWait, 0});
    for (uint64_t wait : kWaits)
        for (uint64_t gap : kDoubleGaps)
            moves.push_back({wait, wait + gap});
    return moves;
}

size_t LevelAutoplayer::TapCount(const std::vector<Move>& moves) {
    size_t taps = 0;
    for (const Move& move : moves)
        taps += move.second ? 2 : 1;
    return taps;
}

double LevelAutoplayer::FloorMs() const {
    return _hard ? kHardWindowFloorMs : kWindowFloorMs;
}

// Rounds up, so a window of this many frames is not shorter than the floor: 66 ms is 3.96 frames
// and needs 4. The small subtraction keeps 100 ms, exactly 6 frames, from becoming 7 through
// floating-point error.
int LevelAutoplayer::FloorFrames() const {
    return static_cast<int>(std::ceil(FloorMs() / kFrameMs - 1e-9));
}

// Returns an empty string for a sound map, otherwise the first problem found. Search relies on
// what is checked here, and Start reads the map's owner afterwards without testing the pointer
// again.
std::string LevelAutoplayer::CheckMap(HeadlessAttempt& attempt) {
    MapController* map = attempt.Map();
    if (!map)
        return "the map has no MapController on its root";
    engine::SceneObject* end = map->EndObject();
    if (!end)
        return "MapController '" + map->Owner().Name() + "': field '_endObject' names no object";
    if (!end->GetComponent<FinishBonusObject>())
        return "MapController '" + map->Owner().Name() + "': field '_endObject' names '" + end->Name() +
               "', which has no FinishBonusObject";
    size_t blocks = 0;
    for (const auto& object : map->ListInteractableObjects())
        blocks += object && &object->Owner() != end;
    if (blocks == 0)
        return "MapController '" + map->Owner().Name() +
               "': field '_mapElements' holds no block besides the finish";
    if (!attempt.Bottle())
        return "the gameplay scene has no bottle";
    return {};
}

bool LevelAutoplayer::Start(Result& result) {
    // Declared before the attempt, so that the sink is already there while the attempt builds the
    // game.
    engine::MemoryLogSink log;
    std::ostringstream quiet;
    HeadlessAttempt attempt(_setup, quiet);
    ++result.attempts;
    if (!attempt.Error().empty()) {
        result.reason = attempt.Error();
        return false;
    }
    GameManager* game = FindGame(attempt.GetHarness());
    if (!game) {
        result.reason = "the gameplay scene has no game manager";
        return false;
    }
    HeadlessSession& session = attempt.Session();
    // Returning false ends Play on the frame the start screen comes up. The tap list is empty
    // because a tap there would begin the level.
    session.SetFrameObserver([&](uint64_t) { return !session.StartScreenUp(); });
    session.Play(std::vector<uint64_t>{}, kMaxStartFrames);
    result.simulatedFrames += session.Frame();
    if (!session.StartScreenUp()) {
        const std::string error = FirstError(log);
        result.reason = error.empty() ? "the level never reached its start screen" : error;
        return false;
    }
    // What the game says while it makes the map (a mesh it cannot make, say) is said of the file.
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level == engine::LogLevel::Warning)
            result.warnings.push_back(entry.message);
    result.reason = CheckMap(attempt);
    if (!result.reason.empty())
        return false;
    // The mark is optional: a map root without this component counts as not hard. _hard must be
    // set before any window is measured, because FloorMs reads it.
    const auto* difficulty = attempt.Map()->Owner().GetComponent<LevelDifficulty>();
    _hard = result.hard = difficulty && difficulty->IsHard();
    return true;
}

RestingPlayer::Run LevelAutoplayer::Play(const std::vector<Move>& moves, Result& result, RestingPlayer::Shift shift) {
    RestingPlayer::Run run = _player.Play(moves, shift);
    ++result.attempts;
    result.simulatedFrames += run.frame;
    return run;
}

// Walks outwards from the scheduled frame, earlier and then later, and stops each way at the first
// shift that fails; 3 good frames early and 4 late give 7. It costs at most 2 * limit games.
// Running out of games also ends the count, so that can make a window look smaller but not larger.
int LevelAutoplayer::Window(const std::vector<Move>& moves, size_t tap, int block, int limit, Result& result) {
    int window = 0;
    for (int64_t direction : {-1, 1})
        for (int frames = 1; frames <= limit && !Spent(result); ++frames) {
            const RestingPlayer::Run run = Play(moves, result, {tap, direction * frames});
            // A win is good enough even when a block was asked for. Otherwise the bottle must have
            // come to rest after the last move, and on that same block.
            const bool kept = run.outcome == Outcome::Win ||
                              (block >= 0 && run.RestedAfter(moves.size()) && run.rests.back().block == block);
            if (!kept)
                break;
            ++window;
        }
    return window;
}

bool LevelAutoplayer::Steady(const std::vector<Move>& moves, int block, Result& result, std::string& why) {
    const size_t taps = TapCount(moves);
    // Starts at the last move's first tap: a single followed by a double has 3 taps, and taps 1
    // and 2 (from 0) are tested. Earlier moves passed this test when their own landing was queued.
    // The list of moves must not be empty.
    for (size_t tap = taps - (moves.back().second ? 2 : 1); tap < taps; ++tap) {
        const int window = Window(moves, tap, block, FloorFrames(), result);
        if (window < FloorFrames()) {
            why = "tap " + std::to_string(tap + 1) + " of the best win has a window of " +
                  Milliseconds(window * kFrameMs) + ", under the floor of " + Milliseconds(FloorMs());
            return false;
        }
    }
    return true;
}

// Unlike Steady, this tests every tap against the final win, since a shift early in the schedule
// may still rest on the right block and yet spoil a later jump. The windows are stored only once
// all of them pass, so a rejected win leaves none behind.
bool LevelAutoplayer::MeasureWindows(const std::vector<Move>& moves, Result& result, std::string& why) {
    std::vector<int> windows;
    for (size_t tap = 0; tap < TapCount(moves); ++tap) {
        windows.push_back(Window(moves, tap, -1, kMeasureFrames, result));
        if (windows.back() < FloorFrames()) {
            why = "tap " + std::to_string(tap + 1) + " of the best win has a window of " +
                  Milliseconds(windows.back() * kFrameMs) + ", under the floor of " +
                  Milliseconds(FloorMs());
            return false;
        }
    }
    result.windows = std::move(windows);
    return true;
}

LevelAutoplayer::Result& LevelAutoplayer::OutOfGames(Result& result, const std::string& furthest,
                                                      const std::string& narrowWin) const {
    result.reason = "no fair winning schedule within " + std::to_string(_budget.maxAttempts) +
                    " games; furthest landing: " + furthest + (narrowWin.empty() ? "" : "; " + narrowWin);
    return result;
}

LevelAutoplayer::Result LevelAutoplayer::Search() {
    Result result;
    if (!Start(result))
        return result;
    // A game without moves shows where the bottle first settles; that block is the root of the
    // search.
    const RestingPlayer::Run start = Play({}, result, {});
    if (!start.error.empty() || start.rests.empty()) {
        result.reason = start.error.empty() ? "the bottle never stands still on its first block" : start.error;
        return result;
    }
    std::deque<Node> open{{{}, start.rests.front().block}};
    std::set<int> reached{start.rests.front().block};
    std::string furthest = "'" + start.rests.front().blockName + "' (the start)";
    // The lowest float lets the first accepted landing replace the start, even one that lies
    // behind it.
    float furthestX = -std::numeric_limits<float>::max();
    std::string narrowWin;  // why the last win found did not count
    while (!open.empty()) {
        const Node node = open.front();
        open.pop_front();
        if (static_cast<int>(node.moves.size()) >= _budget.maxJumps)
            continue;
        // Every move from this rest is played first; of the moves that reach a new block the one
        // that sets the bottle down nearest the block's centre is kept, so that landings do not
        // drift towards the edges from one jump to the next.
        std::vector<std::pair<Node, RestingPlayer::Rest>> landings;
        for (const Move& move : Moves()) {
            if (Spent(result))
                return OutOfGames(result, furthest, narrowWin);
            Node next{node.moves, -1};
            next.moves.push_back(move);
            const RestingPlayer::Run run = Play(next.moves, result, {});
            if (!run.error.empty()) {
                result.reason = run.error;
                return result;
            }
            if (run.outcome == Outcome::Win) {
                // Steady goes first because it tests just the last move's taps, and so rejects a
                // narrow win with fewer games than measuring the whole schedule. A rejected win
                // leaves its reason in narrowWin and the search goes on.
                if (!Steady(next.moves, -1, result, narrowWin) || !MeasureWindows(next.moves, result, narrowWin))
                    continue;
                result.won = true;
                result.moves = next.moves;
                result.taps = run.taps;
                result.winFrame = run.frame;
                result.finalPosition = run.position;
                return result;
            }
            if (run.RestedAfter(next.moves.size()) && run.rests.back().block >= 0 &&
                !reached.count(run.rests.back().block))
                landings.emplace_back(std::move(next), run.rests.back());
        }
        std::stable_sort(landings.begin(), landings.end(),
                         [](const auto& a, const auto& b) { return a.second.offCentre < b.second.offCentre; });
        for (auto& [next, rest] : landings) {
            std::string narrow;
            // Several landings of this round may share a block; after the sort the most central
            // steady one claims it. A landing that fails Steady leaves its block unreached, so
            // another move can still claim it.
            if (reached.count(rest.block) || !Steady(next.moves, rest.block, result, narrow))
                continue;
            reached.insert(rest.block);
            if (rest.position.x > furthestX) {
                furthestX = rest.position.x;
                furthest = "'" + rest.blockName + "'";
            }
            next.block = rest.block;
            open.push_back(std::move(next));
        }
    }
    // The queue has run dry. If some win was found but turned down, the reason names its narrow
    // tap instead of saying that the finish is out of reach.
    result.reason = (narrowWin.empty() ? "no tap schedule reaches the finish" : narrowWin) +
                    "; furthest landing: " + furthest;
    return result;
}

}  // namespace Upright
