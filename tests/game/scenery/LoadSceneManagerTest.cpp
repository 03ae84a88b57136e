/*
 * Exercises a component that loads scenes on top of the current one and raises a completion flag,
 * on small fixture scenes and on the shipped gameplay scene. Loading is asynchronous, so tests
 * start a load, run frames until a flag or callback shows the outcome, and then look for the
 * objects the scene brings. Direct calls go through LoadScene, which takes a key, a success and a
 * failure callback and whether the scene may activate at once. The success callback hands over an
 * operation that is later used to activate or unload that scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/core/SceneObject.h"
#include "game/GameTypes.h"
#include "game/manager/Contains.h"
#include "game/manager/LoadSceneManager.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using namespace Upright;

// Holds a harness on the scenery fixtures and a log that is declared first, so it outlives the
// harness. The console is muted for the length of each test because some of them provoke errors.
class LoadSceneManagerTest : public ::testing::Test {
  protected:
    LoadSceneManagerTest() : h(UPRIGHT_SOURCE_DIR "/tests/fixtures/scenery") {
        engine::Log::SetConsoleEnabled(false);
        RegisterGameTypes(h.Registry());
    }
    ~LoadSceneManagerTest() override { engine::Log::SetConsoleEnabled(true); }

    // Loads the scene and returns its manager. It has to return a reference, which rules out a
    // fatal ASSERT, so a failed load throws and GoogleTest reports the exception as a test
    // failure.
    LoadSceneManager& Manager(const std::string& scene) {
        auto loaded = h.Load(scene);
        if (!loaded)
            throw std::runtime_error(loaded.Error());
        return *h.GetWorld().FindObject("LoadSceneManager")->GetComponent<LoadSceneManager>();
    }
    bool Completed(const LoadSceneManager& manager) { return manager.IsLoadAllSceneCompleted->IsCcompleted; }

    engine::MemoryLogSink log;
    engine::Harness h;
};

TEST_F(LoadSceneManagerTest, LoadsItsSceneAdditivelyAndThenRaisesTheFlag) {
    auto& manager = Manager("scenes/loader");
    // Taken before any frame has run: loading the loader's own scene neither raises the flag nor
    // brings in the extra scenery.
    EXPECT_FALSE(Completed(manager));
    EXPECT_EQ(h.GetWorld().FindObject("ExtraScenery"), nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return Completed(manager); }, 10));
    EXPECT_NE(h.GetWorld().FindObject("ExtraScenery"), nullptr);
    // Additive: the loader's own scene stays loaded and active.
    EXPECT_NE(h.GetWorld().FindObject("LoadSceneManager"), nullptr);
    EXPECT_EQ(h.GetWorld().ActiveScene().Name(), "loader");
}

// A scene that cannot be loaded, or none set, must not keep the loading screen waiting for ever.
TEST_F(LoadSceneManagerTest, AMissingSceneIsReportedAndDoesNotHoldTheLoadingScreen) {
    struct Case {
        const char* scene;
        engine::LogLevel level;
        const char* message;
    };
    // A scene that fails to load is an error, while having none configured is only a warning. The
    // flag must rise in both cases.
    for (const Case& c : {Case{"scenes/loader_broken", engine::LogLevel::Error, "goes on without it"},
                          Case{"scenes/loader_empty", engine::LogLevel::Warning, "no scene to load"}}) {
        SCOPED_TRACE(c.scene);
        // Drops the messages of the previous case, so each case has to produce its own.
        log.Clear();
        auto& manager = Manager(c.scene);
        EXPECT_TRUE(h.RunUntil([&] { return Completed(manager); }, 10));
        EXPECT_TRUE(log.Contains(c.level, c.message));
    }
}

TEST_F(LoadSceneManagerTest, LoadsByKeyReportsFailuresAndUnloads) {
    auto& manager = Manager("scenes/loader_empty");
    std::string failure;
    // The key does not exist, so only the failure callback can answer. Its text must contain the
    // key, which tells the caller which load failed.
    manager.LoadScene(
        "scenes/nowhere", nullptr, [&](const std::string& e) { failure = e; }, true);
    // Not valid until the success callback assigns it, which is what the wait below relies on.
    engine::SceneLoadOperation loaded;
    manager.LoadScene(
        "scenes/extra", [&](const engine::SceneLoadOperation& op) { loaded = op; }, nullptr, true);
    // Waits for both loads together, so the order in which they finish does not matter.
    ASSERT_TRUE(h.RunUntil([&] { return loaded.IsValid() && !failure.empty(); }, 10));
    EXPECT_NE(failure.find("scenes/nowhere"), std::string::npos) << failure;
    ASSERT_NE(loaded.GetScene(), nullptr);

    bool unloaded = false;
    manager.UnloadScene(loaded, [&] { unloaded = true; });
    // No frame runs between the call and this check, so the unload and its callback complete
    // inside UnloadScene. The operation then no longer gives a scene.
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(h.GetWorld().FindObject("ExtraScenery"), nullptr);
    EXPECT_EQ(loaded.GetScene(), nullptr);
}

// With activation refused, the success callback comes as soon as the data is loaded, and none of
// the scene's objects exist yet. Allowing activation through the operation lets a later frame
// build them, and only then is the operation done.
TEST_F(LoadSceneManagerTest, AHeldSceneIsHandedOverLoadedAndBuildsOnceAllowed) {
    auto& manager = Manager("scenes/loader_empty");
    engine::SceneLoadOperation held;
    manager.LoadScene(
        "scenes/extra", [&](const engine::SceneLoadOperation& op) { held = op; }, nullptr, false);
    ASSERT_TRUE(h.RunUntil([&] { return held.IsValid(); }, 10));
    EXPECT_TRUE(held.IsLoaded());
    EXPECT_EQ(h.GetWorld().FindObject("ExtraScenery"), nullptr);
    held.SetAllowActivation(true);
    EXPECT_TRUE(h.RunUntil([&] { return held.IsDone(); }, 10));
    EXPECT_NE(h.GetWorld().FindObject("ExtraScenery"), nullptr);
}

// The shipped loading screen waits on this flag: the normal-mode scene joins the gameplay scene,
// which stays the active one.
TEST(ShippedSceneLoader, TheGameplaySceneAddsTheNormalModeScene) {
    Testing::GameplayFixture fixture;
    ASSERT_TRUE(fixture.loaded);
    auto& manager =
        *fixture.harness.GetWorld().FindObject("LoadSceneManager")->GetComponent<LoadSceneManager>();
    // Nothing is called on the manager here: the shipped content alone must start the load and
    // raise the flag.
    ASSERT_TRUE(fixture.harness.RunUntil([&] { return manager.IsLoadAllSceneCompleted->IsCcompleted; }, 10));
    EXPECT_NE(fixture.harness.GetWorld().FindScene(Contains::GAMEPLAY_NORMAL_MODE_SCENE), nullptr);
    EXPECT_EQ(fixture.harness.GetWorld().ActiveScene().Name(), Contains::GAMEPLAY_SCENE);
}

}  // namespace
