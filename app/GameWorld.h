#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ScratchDataFolder.h"
#include "engine/core/Math.h"
#include "game/session/GameSession.h"

namespace engine {
class Harness;
class World;
}  // namespace engine

namespace Upright {

class BottleController;
class MapController;

// The game session of a run of the application: over the settings and the save of the player's data
// folder when one is given, else of a fresh scratch folder (removed afterwards) whose save starts at
// `level` with the tutorial behind the player, so that a script plays the same way whatever the
// player's own progress is.
class GameWorld {
  public:
    static constexpr const char* kGameplayScene = GameSession::kGameplayScene;
    static constexpr const char* kLevelDatabase = GameSession::kLevelDatabase;

    struct Setup {
        std::filesystem::path contentRoot;
        int level = 0;
        uint64_t seed = 0;
        // Non-empty: this map (a prefab key) is played as the level's map in place of the database's.
        std::string mapKey;
        // Empty: a scratch folder, removed afterwards, whose save is written to start at `level`.
        // Given: that folder's own settings and save, as they are (`level` is not used).
        std::filesystem::path dataFolder;
        // Runs on the new world before the scene loads (a window installs its sound back end here).
        std::function<void(engine::World&)> beforeLoad;
        StandInOptions standIns;
        // False: the caller's frame loop runs the boot (a window shows it); see GameSession::Setup.
        bool throughBoot = true;
        bool realTime = false;  // see GameSession::Setup
    };

    explicit GameWorld(const Setup& setup);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Empty when the scene is loaded; else one line saying why not.
    const std::string& Error() const { return _error; }
    // The error is the map's: Setup::mapKey names nothing that can be played as the level's map (no
    // prefab, a prefab without a MapController on its root, or a level the map cannot stand in for).
    bool MapRefused() const { return _session && _session->MapRefused(); }
    GameSession& Session() { return *_session; }
    engine::Harness& GetHarness() { return _session->GetHarness(); }
    // The folder the settings and the save live in.
    const std::filesystem::path& DataFolder() const { return _session->DataFolder(); }

    BottleController* Bottle() const { return _session ? _session->Bottle() : nullptr; }
    MapController* Map() const { return _session ? _session->Map() : nullptr; }
    engine::Vec3 BottlePosition() const { return _session ? _session->BottlePosition() : engine::Vec3(0.0f); }

  private:
    std::optional<ScratchDataFolder> _scratch;
    std::unique_ptr<GameSession> _session;
    std::string _error;
};

}  // namespace Upright
