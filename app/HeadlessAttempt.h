#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/HeadlessSession.h"
#include "app/ScratchDataFolder.h"
#include "engine/core/Math.h"

namespace engine {
class Harness;
class SettingsStore;
}  // namespace engine

namespace Upright {

class BottleController;
class MapController;

// Everything a scripted attempt stands on, made the same way every time so that the same taps give
// the same run: the settings and save of a data folder (a fresh scratch one unless given) whose save
// starts at `level`, the global generator seeded, the gameplay scene loaded and a session over it.
// Installs the settings store and the save folder for its lifetime; one attempt exists at a time.
class HeadlessAttempt {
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
        std::filesystem::path dataFolder;
    };

    HeadlessAttempt(const Setup& setup, std::ostream& out);
    ~HeadlessAttempt();
    HeadlessAttempt(const HeadlessAttempt&) = delete;
    HeadlessAttempt& operator=(const HeadlessAttempt&) = delete;

    // Empty when the attempt is ready to play; else one line saying why not.
    const std::string& Error() const { return _error; }
    HeadlessSession& Session() { return *_session; }
    engine::Harness& GetHarness() { return *_harness; }

    BottleController* Bottle() const;
    // The map the level manager has handed over, or none yet.
    MapController* Map() const;
    // Where the bottle is now; the origin when the scene has none.
    engine::Vec3 BottlePosition() const;

  private:
    bool PrepareDataFolder(const Setup& setup);
    bool UseMap(const std::string& mapKey, int level);

    std::optional<ScratchDataFolder> _scratch;
    std::unique_ptr<engine::SettingsStore> _settings;
    std::unique_ptr<engine::Harness> _harness;
    std::unique_ptr<HeadlessSession> _session;
    std::string _error;
};

}  // namespace Upright
