/*
 * Runs a level manager in a small scene with no game manager and judges each request by the one
 * map left under the "Maps" object. Each test builds a Loader, asks for a level by number with a
 * callback that counts completions, and steps a few frames so that the load can finish. It then
 * compares the map's name and the count and, where a level has no usable map, the logged errors.
 */
#include <gtest/gtest.h>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "game/GameTypes.h"
#include "game/manager/LevelManager.h"

namespace {

// A level manager alone (no game manager): which map ends up under its parent.
struct Loader {
    // The game's types are registered before Load so that the scene can name them. Taking front()
    // needs at least one LevelManager in that scene.
    Loader() : harness(UPRIGHT_SOURCE_DIR "/tests/fixtures/levels_fallback") {
        engine::Log::SetConsoleEnabled(false);
        Upright::RegisterGameTypes(harness.Registry());
        EXPECT_TRUE(harness.Load("scenes/loader"));
        levels = harness.GetWorld().FindComponents<Upright::LevelManager>().front();
    }
    ~Loader() { engine::Log::SetConsoleEnabled(true); }
    // Gives a name only when exactly one map is present. Otherwise it gives a count such as "2
    // maps", so an old map left beside the new one fails the comparison with a readable value.
    std::string Shown() {
        const auto& maps = harness.GetWorld().FindObject("Maps")->Children();
        return maps.size() == 1 ? maps[0]->Name() : std::to_string(maps.size()) + " maps";
    }
    // Declared before the harness, so it exists before the scene loads and is destroyed after it.
    engine::MemoryLogSink log;
    engine::Harness harness;
    Upright::LevelManager* levels = nullptr;
};

TEST(LevelManager, AMapThatCannotBeHadIsReplacedByTheFirstAndTheCurtainStillCloses) {
    struct Case {
        int level;
        const char* reason;
    };
    // Each level fails for its own reason, but all three must end with the first map and one
    // completion.
    const Case cases[] = {
        {1, "could not be loaded"}, {7, "there is no map for it"}, {25, "drawing needs more than"}};
    for (const Case& c : cases) {
        Loader f;
        int completed = 0;
        f.levels->LoadMapWithID(c.level, [&] { ++completed; });
        f.harness.StepFrames(3);
        EXPECT_EQ(f.Shown(), "First Map") << c.level;
        EXPECT_EQ(completed, 1) << c.level;
        EXPECT_TRUE(f.log.Contains(engine::LogLevel::Error, c.reason)) << c.level;
        EXPECT_TRUE(f.log.Contains(engine::LogLevel::Error, "playing the first map instead")) << c.level;
    }
}

TEST(LevelManager, TheSameLevelTwiceLoadsOnce) {
    Loader f;
    int completed = 0;
    f.levels->LoadMapWithID(0, [&] { ++completed; });
    f.harness.StepFrames(2);
    f.levels->LoadMapWithID(0, [&] { ++completed; });
    f.harness.StepFrames(2);
    EXPECT_EQ(f.Shown(), "First Map");
    EXPECT_EQ(completed, 1) << "a request for the map already loaded does nothing";
}

// A player whose level's map could not be had plays the first map; asked then for the first level,
// the level manager hands that map over again instead of staying silent.
TEST(LevelManager, TheFirstLevelAskedForWhileItsMapStandsInStillArrives) {
    Loader f;
    int completed = 0;
    f.levels->LoadMapWithID(1, [&] { ++completed; });
    f.harness.StepFrames(3);
    ASSERT_EQ(f.Shown(), "First Map");
    EXPECT_TRUE(f.log.Contains(engine::LogLevel::Error, "playing the first map instead"));
    engine::Handle<engine::SceneObject> standIn(f.harness.GetWorld().FindObject("Maps")->Children()[0]);
    f.levels->LoadMapWithID(0, [&] { ++completed; });
    f.harness.StepFrames(2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(f.Shown(), "First Map");
    EXPECT_FALSE(standIn) << "a fresh copy of the map replaces the one on screen";
}

}  // namespace
