/*
 * Turns a Setup into a GameSession over a scratch folder or the given one, and keeps the first
 * error as text.
 */
#include "app/GameWorld.h"

namespace Upright {

GameWorld::GameWorld(const Setup& setup) {
    GameSession::Setup session;
    session.contentRoot = setup.contentRoot;
    session.seed = setup.seed;
    session.mapKey = setup.mapKey;
    session.beforeLoad = setup.beforeLoad;
    session.standIns = setup.standIns;
    session.throughBoot = setup.throughBoot;
    session.realTime = setup.realTime;
    if (setup.dataFolder.empty()) {
        _scratch.emplace();
        if (_scratch->Path().empty()) {
            _error = _scratch->Error();
            // _session stays null here: Bottle, Map and MapRefused allow for that, but Session,
            // GetHarness and DataFolder need a session, so Error() comes first.
            return;
        }
        session.dataFolder = _scratch->Path();
        session.startLevel = setup.level;
        session.tutorialDone = true;
    } else {
        session.dataFolder = setup.dataFolder;
    }
    _session = std::make_unique<GameSession>(session);
    _error = _session->Error();
}

// The session (and its world) goes before the scratch folder it reads and writes.
GameWorld::~GameWorld() {
    _session.reset();
}

}  // namespace Upright
