#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "game/session/StandInOptions.h"

namespace engine {
class Harness;
struct RemoteConfigAnswer;
class SettingsStore;
class World;
}  // namespace engine

namespace Upright {

class BottleController;
class GameManager;
class MapController;

// One game: a world over the game's content with every game type registered, the settings store
// and the save folder installed for its lifetime, the global generator seeded, and the launch scene
// loaded, whose boot brings the services up and then activates the gameplay scene. The application,
// the tests and the benchmarks all start a game through it, so that the same set-up gives the same
// run. One exists at a time (the settings store and the save folder are process-wide); it holds no
// window, renderer or sound device.
class GameSession {
  public:
    static constexpr const char* kLaunchScene = "scenes/launch";
    static constexpr const char* kGameplayScene = "scenes/gameplay";
    // The longest boot a session waits for: both services' time-outs and the loading bar fit in it
    // many times over.
    static constexpr int kBootFrameLimit = 60 * 60;
    static constexpr const char* kLevelDatabase = "databases/levels";
    // The application's settings file in the content folder (its store identifier).
    static constexpr const char* kApplicationFile = "application.json";
    // The services' keys: placeholders in the content folder, the studio's own in the data folder.
    static constexpr const char* kServiceSettingsFile = "services.json";
    // What the analytics and attribution services were told, one JSON object a line, in the data folder.
    // The address of the remote configuration (a JSON object of the tuned values); empty: none.
    static constexpr const char* kRemoteConfigUrlSetting = "remoteConfigUrl";
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";
    static constexpr const char* kAttributionFile = "attribution.jsonl";

    struct Setup {
        std::filesystem::path contentRoot;
        // The folder of the save file and, when settingsInFolder, of the settings file. Empty: the
        // save is kept in memory only.
        std::filesystem::path dataFolder;
        // True: the settings live in the data folder's settings file. False: in memory, starting empty.
        bool settingsInFolder = true;
        uint64_t seed = 0;
        // Set: a save starting at this level is written before the scene loads (a scratch game).
        std::optional<int> startLevel;
        // True: the settings say the tutorial and the double-jump lesson are behind the player, as
        // for a returning player (a scratch game plays its level without the lessons in the way).
        bool tutorialDone = false;
        // Non-empty: this map (a prefab key) is played as the start level's map in place of the
        // database's entry.
        std::string mapKey;
        // Runs on the new world before the launch scene loads (a window installs its sound back end
        // here; a test sets the service stand-ins' answers).
        std::function<void(engine::World&)> beforeLoad;
        // How the platform's stand-ins behave (no fill, failures, a slow network, offline).
        StandInOptions standIns;
        // The offline advert manager in place of the scene's live one: every advert granted at once,
        // as in the editor (the screens' tests).
        bool offlineAds = false;
        // True: the constructor steps the fixed clock through the boot until the gameplay scene is
        // active, so that a headless run or a test begins where play begins. False: the caller's
        // frame loop runs the boot (a window shows it).
        bool throughBoot = true;
        // True: the caller steps the world on real time (a player's window), so the services'
        // worker threads are not waited for; false: the fixed clock waits for them (see
        // RemoteConfigService::SetWaitForFetches), and a run plays the same on any machine.
        bool realTime = false;
    };

    explicit GameSession(const Setup& setup);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Empty when the launch scene is loaded (and, through the boot, the gameplay scene); else one line
    // saying why not.
    const std::string& Error() const { return _error; }
    bool Loaded() const { return _error.empty(); }
    // The error is the map's: Setup::mapKey names nothing that can be played as the level's map.
    bool MapRefused() const { return _mapRefused; }
    engine::Harness& GetHarness() { return *_harness; }
    engine::World& GetWorld();
    engine::SettingsStore& Settings() { return *_settings; }
    // The boot has activated the gameplay scene.
    bool InGameplay() const;
    // Steps the fixed clock until the gameplay scene is active; false when it is not after maxFrames.
    bool RunBoot(int maxFrames = kBootFrameLimit);
    // Between frames: builds the gameplay scene when the boot has asked for it; true once it is
    // active. A frame loop that runs the boot itself calls it before each frame.
    bool EnterDueGameplay();
    const std::filesystem::path& DataFolder() const { return _folder; }

    GameManager* Game() const;
    BottleController* Bottle() const;
    // The map the level manager has handed over, or none yet.
    MapController* Map() const;
    // Where the bottle is now; the origin when the scene has none.
    engine::Vec3 BottlePosition() const;

  private:
    bool WriteStartSave(int level);
    static void FinishTutorial();
    void PrepareServices(const Setup& setup);
    static std::function<engine::RemoteConfigAnswer()> RemoteConfigSource(const StandInOptions& standIns,
                                                                          const std::string& url);
    void EnterGameplay(const Setup& setup);
    void UseOfflineAds();
    void ShowBannerStrip();
    bool UseMap(const std::string& mapKey, int level);
    std::string MapProblem(const std::string& mapKey, int level);

    std::filesystem::path _folder;
    std::unique_ptr<engine::SettingsStore> _settings;
    std::unique_ptr<engine::Harness> _harness;
    std::string _error;
    bool _mapRefused = false;
};

}  // namespace Upright
