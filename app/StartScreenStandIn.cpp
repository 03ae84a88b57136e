#include "app/StartScreenStandIn.h"

#include "engine/assets/Harness.h"
#include "game/events/GameStateEvent.h"
#include "game/manager/GameManager.h"

namespace Upright {
namespace {
constexpr const char* kGameStateChannel = "events/game_state";
}

StartScreenStandIn::StartScreenStandIn(engine::Harness& harness) {
    auto games = harness.GetWorld().FindComponents<GameManager>();
    auto states = harness.Cache().Fetch<GameStateEvent>(kGameStateChannel);
    if (games.empty() || !states)
        return;
    _game = games.front();
    _states = states.Value();
    _states->AddListener(GameEventListener<GameState>::Of<&StartScreenStandIn::OnState>(this));
}

StartScreenStandIn::~StartScreenStandIn() {
    if (_states)
        _states->RemoveListener(GameEventListener<GameState>::Of<&StartScreenStandIn::OnState>(this));
}

void StartScreenStandIn::OnState(GameState state) {
    if (state == GameState::Ready && !_game->IsRevived())
        _pendingStart = true;
    if (_observer)
        _observer(state);
}

void StartScreenStandIn::BeforeFrame() {
    if (!_pendingStart)
        return;
    _pendingStart = false;
    _game->ChangeGameState(GameState::Start);
}

bool StartScreenStandIn::StartOnTap() {
    if (!_game || _game->GetGameState() != GameState::Start)
        return false;
    _game->ChangeGameState(GameState::Play);
    _game->JumpStartBottle();
    return true;
}

}  // namespace Upright
