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
#include "game/manager/GameManager.h"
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
    // The game asks for a new map only once the one it asked for has arrived.
    auto games = harness.GetWorld().FindComponents<Upright::GameManager>();
    ASSERT_EQ(games.size(), 1u);
    Upright::GameManager* game = games.front();
    attempt.Session().SetFrameObserver([&](uint64_t) { return game->GetGameState() != Upright::GameState::Start; });
    attempt.Session().Play(std::vector<uint64_t>{}, 300);
    ASSERT_EQ(game->GetGameState(), Upright::GameState::Start);

    constexpr int kShippedMaps = 41;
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
        // The map released for the draw goes at the end of a frame.
        const auto one = [&] { return harness.GetWorld().FindComponents<Upright::MapController>().size() == 1; };
        ASSERT_TRUE(harness.RunUntil(one, 10)) << "draw " << draw;
        drawn.insert(harness.GetWorld().FindComponents<Upright::MapController>().front()->Owner().Name());
    }
    EXPECT_EQ(drawn, expected);
}

}  // namespace
