#include "app/HeadlessAttempt.h"

namespace Upright {

HeadlessAttempt::HeadlessAttempt(const Setup& setup, std::ostream& out) : _game(setup) {
    _error = _game.Error();
    if (!_error.empty())
        return;
    _session = std::make_unique<HeadlessSession>(_game.GetHarness(), out);
    if (!_session->Ready())
        _error = "the gameplay scene has no game manager, canvas manager or game-state channel";
}

// The session listens to the scene's channel: it goes before the world does.
HeadlessAttempt::~HeadlessAttempt() {
    _session.reset();
}

}  // namespace Upright
