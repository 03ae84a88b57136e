/*
 * Plays short scripted attempts in a headless session and then taps through the end screens. Each
 * test first reaches a known state, win, fall or still in play, then checks whether ContinueOnTap
 * takes the tap and what it does to coins, level and map. Time has to be advanced after an attempt
 * ends, because the end screen comes up late and a tap before that is refused. The save file is
 * read back separately from the manager's data in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <utility>

#include "app/EndScreensStandIn.h"
#include "app/HeadlessSession.h"
#include "engine/prefs/AtomicFile.h"
#include "game/controller/MapController.h"
#include "game/events/IntGameEvent.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using MorvaneSdk::GameTool::SaveData::GameData;
using MorvaneSdk::GameTool::SaveData::SaveManager;
using Upright::EndScreensStandIn;
using Upright::GameState;
using Upright::HeadlessSession;

// With no map or several, the count is returned in place of a name, so a failed comparison prints,
// for example, "maps: 2".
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
    // Read after the win but before the tap, since the reward is paid by the tap: the total must
    // then be exactly 50 higher.
    const int coins = f.Save().GameData().Coin;

    EXPECT_FALSE(end.ContinueOnTap()) << "the win screen has not come up yet";
    f.harness.AdvanceSeconds(3.0);
    ASSERT_TRUE(end.ContinueOnTap());
    EXPECT_EQ(f.Save().GameData().Coin, coins + 50) << "the first finish pays the reward once";
    EXPECT_EQ(f.Save().GameData().Level, 1);
    // The next map is looked up only once the start screen is back; before that the old one could
    // still be found.
    ASSERT_TRUE(f.RunUntilStartScreen(300));
    EXPECT_EQ(MapOnScreen(f.harness.GetWorld()), "Level 01");
    const GameData file = SaveManager::LoadGameDataFromFile();
    EXPECT_EQ(file.Level, 1) << "the new level is in the save file";
    EXPECT_EQ(file.Coin, coins + 50) << "and so are the coins";
}

// Listens to the coin total, which the win announces between paying the coins and moving the level
// on: keeps what a process killed at that moment would leave in the save file, and makes every
// later write fail.
struct KillAtCoinTotal {
    // Stays empty if the announcement never comes, which the test checks before reading it.
    std::optional<GameData> fileLeft;
    void OnCoinTotal(int32_t) {
        fileLeft = SaveManager::LoadGameDataFromFile();
        // A directory sits where the temporary file would be written, so a later save cannot
        // create that file and fails.
        std::filesystem::create_directory(engine::AtomicFile::TemporaryPathFor(SaveManager::SaveFilePath()));
    }
};

TEST(EndScreensStandIn, AKillOrAFailedWriteDuringTheWinLeavesItPaidAndAdvancedOrNeither) {
    Upright::Testing::GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    std::ostringstream out;
    HeadlessSession session(f.harness, out);
    ASSERT_EQ(session.Play({30, 110}, 600), HeadlessSession::Outcome::Win) << out.str();
    f.harness.AdvanceSeconds(3.0);
    // The baseline comes from the file, not from memory, because the test compares what two later
    // reads of the file contain.
    const GameData before = SaveManager::LoadGameDataFromFile();
    auto coinTotal = f.harness.Cache().Load<Upright::IntGameEvent>("events/coin_total").Value();
    KillAtCoinTotal kill;
    const auto listener = Upright::GameEventListener<int32_t>::Of<&KillAtCoinTotal::OnCoinTotal>(&kill);
    coinTotal->AddListener(listener);

    ASSERT_TRUE(EndScreensStandIn(f.harness.GetWorld(), *f.game).ContinueOnTap());
    // The listener points at a local object, so it is detached before the test ends. The blocking
    // directory is then removed so that it does not outlast the test.
    coinTotal->RemoveListener(listener);
    std::filesystem::remove(engine::AtomicFile::TemporaryPathFor(SaveManager::SaveFilePath()));

    ASSERT_TRUE(kill.fileLeft);
    // Pairs of coins paid and levels advanced. A file with the 50 coins but the old level gives
    // {50, 0}, which matches neither pair and fails.
    const std::pair<int, int> neither{0, 0}, both{50, 1};
    // The first state is what a kill during the announcement would leave, the second what remains
    // after the later writes failed.
    for (const GameData& file : {*kill.fileLeft, SaveManager::LoadGameDataFromFile()}) {
        const std::pair<int, int> paidAndAdvanced{file.Coin - before.Coin, file.Level - before.Level};
        EXPECT_TRUE(paidAndAdvanced == neither || paidAndAdvanced == both)
            << "coins paid " << paidAndAdvanced.first << ", levels advanced " << paidAndAdvanced.second;
    }
    // Shows that a write was really attempted and blocked; without it the test could pass with
    // nothing having failed.
    EXPECT_TRUE(f.log.Contains(engine::LogLevel::Error, "cannot write the save file"));
}

TEST(EndScreensStandIn, AfterAFallATapPlaysTheSameLevelAgain) {
    Upright::Testing::GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    std::ostringstream out;
    HeadlessSession session(f.harness, out);
    // The same first two taps as the winning run, with a third at 128 that turns it into a fall.
    ASSERT_EQ(session.Play({30, 110, 128}, 600), HeadlessSession::Outcome::Lose) << out.str();
    EndScreensStandIn end(f.harness.GetWorld(), *f.game);
    const int coins = f.Save().GameData().Coin;

    EXPECT_FALSE(end.ContinueOnTap()) << "the lose screen has not come up yet";
    f.harness.AdvanceSeconds(3.0);
    ASSERT_TRUE(end.ContinueOnTap());
    ASSERT_TRUE(f.RunUntilStartScreen(300));
    EXPECT_EQ(MapOnScreen(f.harness.GetWorld()), "Level 00");
    EXPECT_EQ(f.Save().GameData().Level, 0);
    EXPECT_EQ(f.Save().GameData().Coin, coins);
}

TEST(EndScreensStandIn, InPlayATapBelongsToTheBottle) {
    Upright::Testing::GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    std::ostringstream out;
    HeadlessSession session(f.harness, out);
    // The limit of 40 ends the session before the attempt is decided, so the result is not used
    // and the state is asserted instead.
    session.Play({30}, 40);
    ASSERT_EQ(f.game->GetGameState(), GameState::Play);
    EXPECT_FALSE(EndScreensStandIn(f.harness.GetWorld(), *f.game).ContinueOnTap());
}

}  // namespace
