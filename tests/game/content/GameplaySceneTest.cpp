/*
 * Loads the game's real content, not test fixtures, and checks that its scenes start without
 * complaints and that injection finds the managers in them. ShippedContent gives each test a first
 * start: empty settings in memory and a new, empty save folder. Preferences and the save folder
 * are set through static calls, so the fixture puts them in place before a scene loads and takes
 * them back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/di/Injector.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SettingsStore.h"
#include "game/GameTypes.h"
#include "game/events/FloatGameEvent.h"
#include "game/events/GameStateEvent.h"
#include "game/events/IntGameEvent.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/GameManager.h"
#include "sdk/save_data/SaveManager.h"

namespace {

// Stands for any component of the scene that asks for the Global scope when it is created.
class Asker : public engine::Component, public engine::Injectable {
  public:
    engine::Handle<Upright::GameManager> _gameManager;
    // Called through Inject in OnCreate below: the injector passed in looks up the manager and
    // fills the handle, so the handle is ready as soon as AddComponent returns.
    void DeclareInjected(engine::Injector& in) override { in.Fill(_gameManager); }

  protected:
    void OnCreate() override { Upright::Inject(*this, Upright::GameScope::Global); }
};

class ShippedContent : public ::testing::Test {
  protected:
    ShippedContent() : harness(UPRIGHT_SOURCE_DIR "/content") {
        // The settings and the data folder have to be in place before a test loads a scene,
        // because the load already looks for a save and writes one.
        engine::Prefs::Install(&settings);
        std::filesystem::create_directories(dataFolder);
        MorvaneSdk::GameTool::SaveData::SaveManager::SetDataFolder(dataFolder);
        Upright::RegisterGameTypes(harness.Registry());
    }
    ~ShippedContent() override {
        // Runs before the members are destroyed, so the global preferences are cleared while
        // `settings` still exists. Removing the folder lets the next test in this process begin
        // without a save again.
        engine::Prefs::Install(nullptr);
        MorvaneSdk::GameTool::SaveData::SaveManager::SetDataFolder({});
        std::filesystem::remove_all(dataFolder);
    }
    // Warnings and errors apart from the one a first start always logs.
    size_t Complaints() const {
        size_t n = 0;
        // The comparison yields 0 or 1, so each entry that is neither information nor the expected
        // message adds one. The message is matched word for word: rewording it where it is logged
        // would make these tests fail.
        for (const engine::LogEntry& e : log.Entries())
            n += e.level != engine::LogLevel::Info && e.message != "Save file not found.";
        return n;
    }
    // The process id keeps test processes that run at the same time out of each other's folders.
    const std::filesystem::path dataFolder =
        std::filesystem::temp_directory_path() / ("upright-content-test-" + std::to_string(::getpid()));
    engine::SettingsStore settings;  // in memory, as the app's store would be on disk
    // Declared before the harness, so it is built first and destroyed after it and can record what
    // the harness logs in between.
    engine::MemoryLogSink log;
    engine::Harness harness;
};

TEST_F(ShippedContent, GameplaySceneLoadsCleanlyAndServesInjection) {
    auto scene = harness.Load("scenes/gameplay");
    ASSERT_TRUE(scene) << scene.Error();
    EXPECT_EQ(Complaints(), 0u);
    EXPECT_TRUE(std::filesystem::exists(dataFolder / "RixanUvnwanMfoFTSNSfhXqDYbDXQNXF"))
        << "a first start writes the save";

    // The cast gives null both when no Global scope is found and when it is of another class, so
    // the assertion below covers the two cases.
    auto* scope = dynamic_cast<Upright::ApplicationLifetimeScope*>(
        Upright::ApplicationLifetimeScope::FindScope(Upright::GameScope::Global));
    ASSERT_NE(scope, nullptr);
    // The scope belongs to the loaded scene itself, unlike the launch scene's managers, which are
    // moved to the persistent one.
    EXPECT_EQ(scope->Owner().GetScene(), scene.Value());
    auto* gameManager = harness.GetWorld().FindObject("GameManager")->GetComponent<Upright::GameManager>();
    EXPECT_EQ(scope->_gameManager.Get(), gameManager);

    // A component created after the load must get the very manager the scene holds, not a second
    // instance.
    Asker& asker = harness.GetWorld().CreateObject("asker").AddComponent<Asker>();
    EXPECT_EQ(asker._gameManager.Get(), gameManager);
    harness.StepFrames(3);
}

// The launch scene holds the managers every later scene relies on, kept for the whole run.
TEST_F(ShippedContent, LaunchSceneLoadsCleanlyWithTheManagersKeptAcrossLoads) {
    auto scene = harness.Load("scenes/launch");
    ASSERT_TRUE(scene) << scene.Error();
    EXPECT_EQ(Complaints(), 0u);
    engine::World& world = harness.GetWorld();
    for (const char* name :
         {"MorvaneSdk.UI.UIManager", "Upright.FirebaseManager", "MorvaneSdk.GameTool.Ads.UMPManager",
          "MorvaneSdk.GameTool.Ads.AdmobSdkAdsManager", "MorvaneSdk.GameTool.Ads.AppOpenAdManager"}) {
        const engine::SceneObject* manager = world.FindObject(name);
        ASSERT_NE(manager, nullptr) << name;
        // Having been loaded with the launch scene, these objects must now belong to the world's
        // persistent scene, which is what keeps them when another scene is loaded.
        EXPECT_EQ(manager->GetScene(), &world.PersistentScene()) << name;
    }
    const engine::SceneObject* boot = world.FindObject("LaunchApp");
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->GetScene(), scene.Value()) << "the boot goes with its scene";
}

// Each channel is loaded as its concrete event class, so a name that leads to no asset of that
// kind fails here.
TEST_F(ShippedContent, ChannelAssetsHaveTheirKinds) {
    EXPECT_TRUE(harness.Cache().Load<Upright::GameStateEvent>("events/game_state"));
    EXPECT_TRUE(harness.Cache().Load<Upright::FloatGameEvent>("events/level_progress"));
    EXPECT_TRUE(harness.Cache().Load<Upright::IntGameEvent>("events/coin_total"));
}

}  // namespace
