#include <gtest/gtest.h>

#include <sstream>

#include "app/EndScreensStandIn.h"
#include "app/HeadlessSession.h"
#include "game/controller/MapController.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using Upright::EndScreensStandIn;
using Upright::GameState;
using Upright::HeadlessSession;

std::string MapOnScreen(engine::World& world) {
    auto maps = world.FindComponents<Upright::MapController>();
    return maps.size() == 1 ? maps.front()->Owner().Name() : "maps: " + std::to_string(maps.size());
}

TEST(EndScreensStandIn, AfterAWinATapPaysTheCoinsAndPlaysTheNextLevel) {
    Upright::Testing::GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    std::ostringstream out;
    HeadlessSession session(f.harness, out);
    ASSERT_EQ(session.Play({30, 110}, 600), HeadlessSession::Outcome::Win) << out.str();
    EndScreensStandIn end(f.harness.GetWorld(), *f.game);
    const int coins = f.Save().GameData().Coin;

    EXPECT_FALSE(end.ContinueOnTap()) << "the win screen has not come up yet";
    f.harness.AdvanceSeconds(3.0);
    ASSERT_TRUE(end.ContinueOnTap());
    EXPECT_EQ(f.Save().GameData().Coin, coins + 50) << "the first finish pays the reward once";
    EXPECT_EQ(f.Save().GameData().Level, 1);
    ASSERT_TRUE(f.RunUntilState(GameState::Ready, 300));
    EXPECT_EQ(MapOnScreen(f.harness.GetWorld()), "Level 01");
    EXPECT_EQ(MorvaneSdk::GameTool::SaveData::SaveManager::LoadGameDataFromFile().Level, 1)
        << "the new level is in the save file";
}

TEST(EndScreensStandIn, AfterAFallATapPlaysTheSameLevelAgain) {
    Upright::Testing::GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    std::ostringstream out;
    HeadlessSession session(f.harness, out);
    ASSERT_EQ(session.Play({30, 110, 128}, 600), HeadlessSession::Outcome::Lose) << out.str();
    EndScreensStandIn end(f.harness.GetWorld(), *f.game);
    const int coins = f.Save().GameData().Coin;

    EXPECT_FALSE(end.ContinueOnTap()) << "the lose screen has not come up yet";
    f.harness.AdvanceSeconds(3.0);
    ASSERT_TRUE(end.ContinueOnTap());
    ASSERT_TRUE(f.RunUntilState(GameState::Ready, 300));
    EXPECT_EQ(MapOnScreen(f.harness.GetWorld()), "Level 00");
    EXPECT_EQ(f.Save().GameData().Level, 0);
    EXPECT_EQ(f.Save().GameData().Coin, coins);
}

TEST(EndScreensStandIn, InPlayATapBelongsToTheBottle) {
    Upright::Testing::GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    std::ostringstream out;
    HeadlessSession session(f.harness, out);
    session.Play({30}, 40);
    ASSERT_EQ(f.game->GetGameState(), GameState::Play);
    EXPECT_FALSE(EndScreensStandIn(f.harness.GetWorld(), *f.game).ContinueOnTap());
}

}  // namespace
