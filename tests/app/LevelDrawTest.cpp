#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "app/HeadlessAttempt.h"
#include "engine/assets/Harness.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/controller/MapController.h"
#include "game/manager/LevelManager.h"

namespace {

// Past the levels that play in order, the shipped game draws its map from every level but the gentle
// first four: a level added to the database joins the draw.
TEST(LevelDraw, FromLevel21OnEveryShippedMapButTheFirstFourIsDrawn) {
    Upright::HeadlessAttempt::Setup setup;
    setup.contentRoot = UPRIGHT_SOURCE_DIR "/content";
    setup.level = Upright::LevelManager::kDirectRange;
    setup.seed = 5;
    std::ostringstream quiet;
    Upright::HeadlessAttempt attempt(setup, quiet);
    ASSERT_EQ(attempt.Error(), "");
    engine::Harness& harness = attempt.GetHarness();
    auto managers = harness.GetWorld().FindComponents<Upright::LevelManager>();
    ASSERT_EQ(managers.size(), 1u);

    constexpr int kShippedMaps = 40;
    std::set<std::string> expected;
    for (int map = Upright::LevelManager::kFirstDrawn; map < kShippedMaps; ++map) {
        char name[16];
        std::snprintf(name, sizeof name, "Level %02d", map);
        expected.insert(name);
    }
    std::set<std::string> drawn;
    for (int draw = 0; draw < 2000 && drawn.size() < expected.size(); ++draw) {
        bool loaded = false;
        managers.front()->LoadMapWithID(Upright::LevelManager::kDirectRange + draw % 20, [&] { loaded = true; });
        ASSERT_TRUE(harness.RunUntil([&] { return loaded; }, 60)) << "draw " << draw;
        harness.StepFrames(1);
        const auto maps = harness.GetWorld().FindComponents<Upright::MapController>();
        ASSERT_EQ(maps.size(), 1u) << "draw " << draw;
        drawn.insert(maps.front()->Owner().Name());
    }
    EXPECT_EQ(drawn, expected);
}

}  // namespace
