/*
 * Plays a list of moves in a headless attempt, timing each tap from the bottle's latest rest. Play
 * connects a Follower to the session twice: TapOn answers whether to tap on a frame, and
 * AfterFrame watches the bottle and decides whether the run goes on. The two take turns through
 * _standing: AfterFrame sets it when it records a rest, and TapOn clears it with the last tap of a
 * move. Taps and rests collect in the Run that Play returns.
 */
#include "app/RestingPlayer.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/SceneObject.h"
#include "game/controller/BottleController.h"
#include "game/controller/MapController.h"
#include "game/objects/InteractableObject.h"

namespace Upright {
namespace {

// Index in the map's list of the object whose centre is nearest the position across the ground.
int NearestBlock(const MapController& map, const engine::Vec3& position, std::string& name, float& off) {
    // Height is ignored and, at equal distance, the lower index wins. When no object has a centre
    // the result is -1, name is left as it was and off means nothing, so check the index first.
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    const auto& objects = map.ListInteractableObjects();
    for (size_t i = 0; i < objects.size(); ++i) {
        const InteractableObject* object = objects[i].Get();
        const engine::SceneObject* centre = object ? object->MainObjCenterPoint() : nullptr;
        if (!centre)
            continue;
        const engine::Vec3 d = centre->GetTransform().Position() - position;
        const float distance = d.x * d.x + d.z * d.z;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
            name = object->Owner().Name();
        }
    }
    off = std::sqrt(bestDistance);
    return best;
}

// Follows one run frame by frame: when the bottle stands, and which frame each tap falls on.
class Follower {
  public:
    Follower(const std::vector<RestingPlayer::Move>& moves, RestingPlayer::Shift shift, HeadlessAttempt& attempt,
             RestingPlayer::Run& run, const RestingPlayer::RestObserver& onRest)
        : _moves(moves), _shift(shift), _attempt(attempt), _run(run), _onRest(onRest) {
        _bottle = attempt.Bottle();
        _last = Where();
    }

    // Taps on the first frame at or after the due one. With a rest at frame 100 and a move of {20,
    // 35}, the taps are due on 120 and 135, both counted from the rest; a shift of {1, -3} brings
    // the second to 132. The rest list cannot be empty here, since _standing is set only after a
    // rest is stored.
    bool TapOn(uint64_t frame) {
        if (!_standing || _move >= _moves.size())
            return false;
        const RestingPlayer::Move& move = _moves[_move];
        const uint64_t due = _run.rests.back().frame + (_tapsInMove == 0 ? move.tap : move.second);
        // Compared as signed numbers because a shift may be negative.
        if (static_cast<int64_t>(frame) < static_cast<int64_t>(due) + Offset(_run.taps.size()))
            return false;
        _run.taps.push_back(frame);
        // Between the two taps of a double jump _standing stays true, so AfterFrame looks for no
        // rest in mid-air.
        if (++_tapsInMove == (move.second ? 2u : 1u)) {
            ++_move;
            _tapsInMove = 0;
            _standing = false;
            _stillFrames = 0;
            _lastTap = frame;
        }
        return true;
    }

    // False ends the run: the bottle stands after the last move, or never stood again.
    bool AfterFrame(uint64_t frame) {
        const engine::Vec3 here = Where();
        const float moved = glm::length(here - _last);
        _last = here;
        const engine::Vec3 now = _attempt.BottlePosition();
        if (_standing)
            return true;
        if (frame > _lastTap + RestingPlayer::kMaxRestFrames)
            return false;
        // Before the first tap the start screen being up stands in for the ground test. After a
        // tap on frame 100, frames count from 106, so the earliest rest is on 108, the third still
        // frame.
        const bool settled = _run.taps.empty()
                                 ? _attempt.Session().StartScreenUp()
                                 : _bottle && _bottle->IsGround() && frame > _lastTap + RestingPlayer::kLeaveFrames;
        // One frame of larger movement starts the count again.
        _stillFrames = settled && moved < RestingPlayer::kStillDistance ? _stillFrames + 1 : 0;
        if (_stillFrames < RestingPlayer::kStillFrames)
            return true;
        RestingPlayer::Rest rest;
        rest.frame = frame;
        rest.position = now;
        if (MapController* map = _attempt.Map())
            rest.block = NearestBlock(*map, now, rest.blockName, rest.offCentre);
        _run.rests.push_back(rest);
        if (_onRest)
            _onRest(rest, _attempt);
        _standing = true;
        return _move < _moves.size();
    }

  private:
    // Where the bottle is on what carries it: a bottle riding a platform stands still on it.
    engine::Vec3 Where() const { return _bottle ? _bottle->GetTransform().LocalPosition() : engine::Vec3(0.0f); }
    // Counts taps over the whole run, not within a move. The default index, SIZE_MAX, matches
    // none.
    int64_t Offset(size_t tap) const { return tap == _shift.index ? _shift.frames : 0; }

    const std::vector<RestingPlayer::Move>& _moves;
    RestingPlayer::Shift _shift;
    HeadlessAttempt& _attempt;
    RestingPlayer::Run& _run;
    const RestingPlayer::RestObserver& _onRest;
    BottleController* _bottle = nullptr;
    engine::Vec3 _last{0.0f};
    size_t _move = 0;
    size_t _tapsInMove = 0;
    bool _standing = false;
    int _stillFrames = 0;
    uint64_t _lastTap = 0;
};

}  // namespace

RestingPlayer::RestingPlayer(HeadlessAttempt::Setup setup) : _setup(std::move(setup)) {}

RestingPlayer::Run RestingPlayer::Play(const std::vector<Move>& moves, Shift shift,
                                       const RestObserver& onRest) const {
    Run run;
    std::ostringstream quiet;
    // The attempt's output goes to a stream that nobody reads. The stream is declared first so
    // that it outlives the attempt.
    HeadlessAttempt attempt(_setup, quiet);
    if (!attempt.Error().empty()) {
        run.error = attempt.Error();
        return run;
    }
    Follower follower(moves, shift, attempt, run, onRest);
    attempt.Session().SetFrameObserver([&](uint64_t frame) { return follower.AfterFrame(frame); });
    // Every move ends in a rest, a win, a loss, or is given up after kMaxRestFrames.
    uint64_t limit = kMaxRestFrames;
    // For a single move of {20, 0} the limit is 360 + 20 + 360 + 1 = 741 frames.
    for (const Move& move : moves)
        limit += std::max(move.tap, move.second) + kMaxRestFrames + 1;
    run.outcome = attempt.Session().Play([&](uint64_t frame) { return follower.TapOn(frame); }, limit);
    run.frame = attempt.Session().Frame();
    run.position = attempt.BottlePosition();
    return run;
}

}  // namespace Upright
