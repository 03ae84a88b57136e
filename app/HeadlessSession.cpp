#include "app/HeadlessSession.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/events/GameStateEvent.h"
#include "game/manager/GameManager.h"

namespace Upright {
namespace {
constexpr engine::Vec2 kTapPoint{360.0f, 640.0f};  // the middle of a portrait phone screen
}

const char* ToString(HeadlessSession::Outcome outcome) {
    switch (outcome) {
        case HeadlessSession::Outcome::Win:
            return "win";
        case HeadlessSession::Outcome::Lose:
            return "lose";
        case HeadlessSession::Outcome::None:
            return "none";
    }
    return "?";
}

HeadlessSession::HeadlessSession(engine::Harness& harness, std::ostream& out) : _harness(harness), _out(out) {
    auto games = harness.GetWorld().FindComponents<GameManager>();
    auto states = harness.Cache().Fetch<GameStateEvent>("events/game_state");
    if (games.empty() || !states)
        return;
    _game = games.front();
    _states = states.Value();
    _states->AddListener(GameEventListener<GameState>::Of<&HeadlessSession::OnState>(this));
}

HeadlessSession::~HeadlessSession() {
    if (_states)
        _states->RemoveListener(GameEventListener<GameState>::Of<&HeadlessSession::OnState>(this));
}

void HeadlessSession::OnState(GameState state) {
    _out << "frame " << _frame << ": " << ToString(state) << '\n';
    if (state == GameState::Ready && !_game->IsRevived())
        _pendingStart = true;
    if (state == GameState::Win && _outcome == Outcome::None)
        _outcome = Outcome::Win;
    if (state == GameState::Lose && _outcome == Outcome::None)
        _outcome = Outcome::Lose;
}

void HeadlessSession::Tap() {
    if (_game->GetGameState() == GameState::Start) {
        _game->ChangeGameState(GameState::Play);
        _game->JumpStartBottle();
        return;
    }
    auto& input = _harness.GetWorld().Service<engine::Input>();
    input.PressFinger(0, kTapPoint);
    input.ReleaseFinger(0);
}

HeadlessSession::Outcome HeadlessSession::Play(const std::vector<uint64_t>& tapFrames, uint64_t maxFrames) {
    if (!_game)
        return Outcome::None;
    _outcome = Outcome::None;
    std::vector<uint64_t> taps = tapFrames;
    std::sort(taps.begin(), taps.end());
    size_t next = 0;
    for (_frame = 1; _frame <= maxFrames; ++_frame) {
        if (_pendingStart) {
            // The start screen opens on every fresh Ready.
            _pendingStart = false;
            _game->ChangeGameState(GameState::Start);
        }
        while (next < taps.size() && taps[next] <= _frame) {
            if (taps[next] == _frame)
                Tap();
            ++next;
        }
        _harness.StepFrames(1);
        if (_outcome != Outcome::None || (_observer && !_observer(_frame)))
            break;
    }
    _frame = std::min(_frame, maxFrames);
    return _outcome;
}

}  // namespace Upright
