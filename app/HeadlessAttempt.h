#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/GameWorld.h"
#include "app/HeadlessSession.h"
#include "engine/core/Math.h"

namespace engine {
class Harness;
}

namespace Upright {

class BottleController;
class MapController;

// One scripted attempt: the gameplay scene loaded as GameWorld makes it, and a headless session over
// it that reports to `out`.
class HeadlessAttempt {
  public:
    static constexpr const char* kGameplayScene = GameWorld::kGameplayScene;
    static constexpr const char* kLevelDatabase = GameWorld::kLevelDatabase;
    using Setup = GameWorld::Setup;

    HeadlessAttempt(const Setup& setup, std::ostream& out);
    ~HeadlessAttempt();
    HeadlessAttempt(const HeadlessAttempt&) = delete;
    HeadlessAttempt& operator=(const HeadlessAttempt&) = delete;

    // Empty when the attempt is ready to play; else one line saying why not.
    const std::string& Error() const { return _error; }
    // The error is the map's (GameWorld::MapRefused): the input asked for something unplayable.
    bool MapRefused() const { return _game.MapRefused(); }
    HeadlessSession& Session() { return *_session; }
    engine::Harness& GetHarness() { return _game.GetHarness(); }

    BottleController* Bottle() const { return _game.Bottle(); }
    MapController* Map() const { return _game.Map(); }
    engine::Vec3 BottlePosition() const { return _game.BottlePosition(); }

  private:
    GameWorld _game;
    std::unique_ptr<HeadlessSession> _session;
    std::string _error;
};

}  // namespace Upright
