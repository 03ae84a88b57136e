#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ScratchDataFolder.h"
#include "engine/core/Math.h"

namespace engine {
class Harness;
class SettingsStore;
class World;
}  // namespace engine

namespace Upright {

class BottleController;
class MapController;

// The gameplay scene loaded in a world of its own, over the settings and the save of one data folder
// (a fresh scratch one unless given, whose save starts at `level`), with the global generator seeded:
// what every way of playing the game stands on, made the same way every time so that the same taps
// give the same run. Installs the settings store and the save folder for its lifetime; one exists
// at a time.
class GameWorld {
  public:
    static constexpr const char* kGameplayScene = "scenes/gameplay";
    static constexpr const char* kLevelDatabase = "databases/levels";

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
    };

    explicit GameWorld(const Setup& setup);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Empty when the scene is loaded; else one line saying why not.
    const std::string& Error() const { return _error; }
    // The error is the map's: Setup::mapKey names nothing that can be played as the level's map (no
    // prefab, a prefab without a MapController on its root, or a level the map cannot stand in for).
    bool MapRefused() const { return _mapRefused; }
    engine::Harness& GetHarness() { return *_harness; }
    // The folder the settings and the save live in.
    const std::filesystem::path& DataFolder() const { return _folder; }

    BottleController* Bottle() const;
    // The map the level manager has handed over, or none yet.
    MapController* Map() const;
    // Where the bottle is now; the origin when the scene has none.
    engine::Vec3 BottlePosition() const;

  private:
    bool PrepareDataFolder(const Setup& setup);
    bool UseMap(const std::string& mapKey, int level);
    std::string MapProblem(const std::string& mapKey, int level);

    std::optional<ScratchDataFolder> _scratch;
    std::filesystem::path _folder;
    std::unique_ptr<engine::SettingsStore> _settings;
    std::unique_ptr<engine::Harness> _harness;
    std::string _error;
    bool _mapRefused = false;
};

}  // namespace Upright
