/*
 * Turns a tap into the start of play and relays game-state announcements to one observer, through
 * objects the constructor looks up once.
 */
#include "app/StartScreenStandIn.h"

#include "engine/assets/Harness.h"
#include "game/events/GameStateEvent.h"
#include "game/manager/GameManager.h"
#include "game/ui/CanvasManager.h"

namespace Upright {
namespace {
constexpr const char* kGameStateChannel = "events/game_state";
}

StartScreenStandIn::StartScreenStandIn(engine::Harness& harness) {
    auto games = harness.GetWorld().FindComponents<GameManager>();
    auto canvases = harness.GetWorld().FindComponents<CanvasManager>();
    auto states = harness.Cache().Fetch<GameStateEvent>(kGameStateChannel);
    // Returning before any assignment leaves all three members null together, so a non-null _game
    // also vouches for _canvas in IsUp().
    if (games.empty() || canvases.empty() || !states)
        return;
    _game = games.front();
    _canvas = canvases.front();
    _states = states.Value();
    _states->AddListener(GameEventListener<GameState>::Of<&StartScreenStandIn::OnState>(this));
}

StartScreenStandIn::~StartScreenStandIn() {
    // The channel is shared and may outlive this object, so the listener holding this must be
    // removed here.
    if (_states)
        _states->RemoveListener(GameEventListener<GameState>::Of<&StartScreenStandIn::OnState>(this));
}

void StartScreenStandIn::OnState(GameState state) {
    // Calling an empty std::function throws, and states can arrive before an observer is set.
    if (_observer)
        _observer(state);
}

bool StartScreenStandIn::IsUp() const {
    return _game && _game->GetGameState() == GameState::Start && _canvas->IsLoadFirstUI();
}

bool StartScreenStandIn::StartOnTap() {
    if (!IsUp())
        return false;
    _canvas->StartGame();
    return true;
}

}  // namespace Upright
