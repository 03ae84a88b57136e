/*
 * Checks the save manager's rules while the game runs: how the saved lists are matched to the
 * catalogue at a start, how setters and queries behave, and when the file is written. The tests
 * work on the fixture's small catalogue of 4 skins and 3 trails, and the expected lists follow
 * from it. Many compare the live record with the one decoded from disk, since a change is meant to
 * reach both. Restart stands for a new run over the same folder, while a second Start in the same
 * world creates a competing copy.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/sdk/save_data/SaveManagerFixture.h"

namespace MorvaneSdk::GameTool::SaveData::Testing {
namespace {

using engine::LogLevel;
using Kind = SaveManager::ItemKind;
using Items = std::vector<ItemSaveData>;

TEST_F(SaveManagerTest, FirstStartBuildsTheListsFromTheCatalogueAndWritesThem) {
    TestSaveManager& manager = Start();

    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Save file not found."));
    EXPECT_EQ(SaveManager::Instance(), &manager);
    EXPECT_EQ(manager.Owner().Name(), "MorvaneSdk.GameTool.SaveData.SaveManager");
    GameData expected;
    // The first start sets this flag itself; a later start relies on it to tell a started game
    // from a blank record.
    expected.IsNotFirstGame = true;
    // ID and ownership come from the catalogue, so only item 0 is owned, and the advert counters
    // begin at 0.
    expected.ListSkins = Items{{0, true, 0}, {1, false, 0}, {2, false, 0}, {3, false, 0}};
    expected.ListTrails = Items{{0, true, 0}, {1, false, 0}, {2, false, 0}};
    EXPECT_EQ(manager.GameData(), expected);
    EXPECT_EQ(FileRecord(), expected);
}

struct ReconcileCase {
    const char* name;
    Items saved;
    Items expected;
};

TEST_F(SaveManagerTest, ALaterStartKeepsSavedEntriesAndMatchesTheCatalogueLength) {
    // With 4 skins in the catalogue, 2 saved entries get entries 2 and 3 appended, while 6 saved
    // entries are cut to the first 4. Kept entries are not refreshed: skin 0 stays unowned in the
    // second case although the catalogue marks it as owned.
    const ReconcileCase cases[] = {
        // Saved IDs are not compared: an entry is its position.
        {"items added",
         {{0, true, 4}, {7, true, 2}},
         {{0, true, 4}, {7, true, 2}, {2, false, 0}, {3, false, 0}}},
        {"items removed",
         {{0, false, 1}, {1, true, 0}, {2, true, 3}, {3, false, 5}, {4, true, 9}, {5, true, 9}},
         {{0, false, 1}, {1, true, 0}, {2, true, 3}, {3, false, 5}}},
        {"list missing", {}, {{0, true, 0}, {1, false, 0}, {2, false, 0}, {3, false, 0}}},
    };
    for (const ReconcileCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameData saved;
        saved.IsNotFirstGame = true;
        saved.Coin = 120;
        saved.Level = 6;
        // ListSkins is optional, and leaving it unset makes the last case a record without the
        // list rather than one with an empty list.
        if (!c.saved.empty())
            saved.ListSkins = c.saved;
        // The trails already have the catalogue's length, so they must come through unchanged in
        // each case.
        saved.ListTrails = Items{{0, true, 0}, {1, false, 2}, {2, true, 0}};
        WriteRecord(saved);

        TestSaveManager& manager = Restart();

        GameData expected = saved;
        expected.ListSkins = c.expected;
        EXPECT_EQ(manager.GameData(), expected);
        EXPECT_EQ(FileRecord(), expected);
    }
}

TEST_F(SaveManagerTest, ARecordNotMarkedAsStartedGetsFreshListsAndNoCoins) {
    // IsNotFirstGame is left at its default, so this file exists but counts as not started. Coins
    // and both kinds of item progress are reset, yet Level survives.
    GameData saved;
    saved.Coin = 500;
    saved.Level = 3;
    saved.ListSkins = Items{{0, true, 0}, {1, true, 7}};
    WriteRecord(saved);

    const GameData& data = Start().GameData();

    EXPECT_TRUE(data.IsNotFirstGame);
    EXPECT_EQ(data.Coin, 0);
    EXPECT_EQ(data.Level, 3);
    EXPECT_EQ(data.ListSkins, (Items{{0, true, 0}, {1, false, 0}, {2, false, 0}, {3, false, 0}}));
}

TEST_F(SaveManagerTest, ChangeCoinStoresAndWritesTheNewTotalBeforeRaisingIt) {
    TestSaveManager& manager = Start();
    // This raise happens before the listener is installed, so it appears in raised but not in
    // seenInRaise.
    manager.ChangeCoin(100);
    std::vector<std::pair<std::int32_t, std::int32_t>> seenInRaise;  // (live total, total in the file)
    _coins->onRaise = [&](std::int32_t) {
        // Reading the file inside the raise proves the order: had the write come after the raise,
        // the second number would still be 100.
        seenInRaise.emplace_back(SaveManager::Instance()->GameData().Coin, FileRecord().Coin);
    };

    manager.ChangeCoin(250);

    // ChangeCoin takes the new total, not an amount to add: 100 followed by 250 gives 250.
    EXPECT_EQ(_coins->raised, (std::vector<std::int32_t>{100, 250}));
    EXPECT_EQ(seenInRaise, (std::vector<std::pair<std::int32_t, std::int32_t>>{{250, 250}}));
}

TEST_F(SaveManagerTest, EachSetterChangesItsEntryAndWritesTheFile) {
    struct Setter {
        const char* name;
        std::function<void(SaveManager&)> set;
        std::function<bool(const SaveManager&)> reads;
    };
    // Each setter moves its entry away from the starting value, so a setter that did nothing would
    // be noticed. Trail 0 starts owned and is therefore given back, while skin 3 starts locked and
    // is bought.
    const Setter setters[] = {
        {"SetSkinBuyed", [](SaveManager& m) { m.SetSkinBuyed(3, true); },
         [](const SaveManager& m) { return m.CheckSkinBuyed(3); }},
        {"SetTrailBuyed", [](SaveManager& m) { m.SetTrailBuyed(0, false); },
         [](const SaveManager& m) { return !m.CheckTrailBuyed(0); }},
        {"SetSkinCountWatchedAds", [](SaveManager& m) { m.SetSkinCountWatchedAds(2, 3); },
         [](const SaveManager& m) { return m.GetSkinCountWatchedAds(2) == 3; }},
        {"SetTrailCountWatchedAds", [](SaveManager& m) { m.SetTrailCountWatchedAds(1, 4); },
         [](const SaveManager& m) { return m.GetTrailCountWatchedAds(1) == 4; }},
    };
    TestSaveManager& manager = Start();
    for (const Setter& setter : setters) {
        SCOPED_TRACE(setter.name);
        setter.set(manager);
        EXPECT_TRUE(setter.reads(manager));
        EXPECT_EQ(FileRecord(), manager.GameData());
    }
}

TEST_F(SaveManagerTest, AnIndexOutsideTheListIsRefusedWithAnErrorAndWritesNothing) {
    TestSaveManager& manager = Start();
    const GameData before = manager.GameData();
    // With the file gone, a single write by a refused call would bring it back and fail the check
    // below.
    std::filesystem::remove(SaveFile());

    // 4 is the first index past the 4 skins, so it catches a bound that is off by one.
    for (std::int32_t id : {-1, 4, 1000}) {
        EXPECT_FALSE(manager.CheckSkinBuyed(id));
        EXPECT_EQ(manager.GetSkinCountWatchedAds(id), 0);
        manager.SetSkinBuyed(id, true);
        manager.SetSkinCountWatchedAds(id, 9);
    }
    EXPECT_FALSE(manager.CheckTrailBuyed(3));
    manager.SetTrailBuyed(3, true);

    EXPECT_EQ(manager.GameData(), before);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "skin 4 is outside the 4 saved skins"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "trail 3 is outside the 3 saved trails"));
}

// One ownership pattern over the four sample skins, with the expected answers for the coin items;
// skin 2 is an advert item and must not affect them.
struct LockCase {
    const char* name;
    std::vector<bool> skinsOwned;  // per saved skin
    bool allNormalOwned;
    std::vector<std::int32_t> locked;
};

TEST_F(SaveManagerTest, TheRandomUnlockSeesOnlyNormalItemsStillLocked) {
    // An item counts as locked by its saved state, not by the catalogue's starting state, so skin
    // 0 can become a candidate once it is given back.
    const LockCase cases[] = {
        {"first start", {true, false, false, false}, false, {1, 3}},
        {"advert item locked, normal ones owned", {true, true, false, true}, true, {}},
        {"one normal item left", {true, true, true, false}, false, {3}},
        {"owned from the start given back", {false, true, false, true}, false, {0}},
    };
    TestSaveManager& manager = Start();
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every skin is set in each case, so nothing carries over from the case before.
        for (std::size_t i = 0; i < c.skinsOwned.size(); ++i)
            manager.SetSkinBuyed(static_cast<std::int32_t>(i), c.skinsOwned[i]);
        EXPECT_EQ(manager.CheckUnlockAllSkinNormal(), c.allNormalOwned);
        EXPECT_EQ(manager.GetRandomLockSkinIndex(), c.locked);
    }
    // Trails start with 2 locked and 1 left out as an advert item.
    EXPECT_FALSE(manager.CheckUnlockAllTrailNormal());
    EXPECT_EQ(manager.GetRandomLockTrailIndex(), (std::vector<std::int32_t>{2}));
    manager.SetTrailBuyed(2, true);
    EXPECT_TRUE(manager.CheckUnlockAllTrailNormal()) << "trail 1 is an advert item";
    EXPECT_EQ(manager.GetRandomLockTrailIndex(), std::vector<std::int32_t>{});
}

TEST_F(SaveManagerTest, ClearSaveDataDeletesTheFileAndTheNextStartIsAFirstStart) {
    TestSaveManager& manager = Start();
    manager.ChangeCoin(40);
    manager.SetSkinBuyed(1, true);

    manager.ClearSaveData();

    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(manager.GameData(), GameData{});
    // The lists are unset after clearing, so the check holds for want of any item, and
    // CheckSkinBuyed(0) below is false for the same reason.
    EXPECT_TRUE(manager.CheckUnlockAllSkinNormal()) << "no list holds no locked item";
    EXPECT_EQ(manager.GetRandomLockSkinIndex(), std::vector<std::int32_t>{});
    EXPECT_FALSE(manager.CheckSkinBuyed(0));

    // The first start logged the same warning; without clearing, the check below could pass on
    // that old entry.
    _log.Clear();
    const GameData& next = Restart().GameData();
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Save file not found."));
    EXPECT_EQ(next.Coin, 0);
    EXPECT_EQ(next.ListSkins, (Items{{0, true, 0}, {1, false, 0}, {2, false, 0}, {3, false, 0}}));
}

TEST_F(SaveManagerTest, ProgressSurvivesARestartOverTheSameFolder) {
    TestSaveManager& first = Start();
    first.ChangeCoin(75);
    first.SetTrailBuyed(2, true);
    first.SetSkinCountWatchedAds(2, 1);
    // Fields changed directly through the reference are not written by themselves, unlike those
    // changed by a setter, so SaveGameData has to follow.
    first.GameData().Level = 9;
    first.GameData().PlayerBodyID = 3;
    first.SaveGameData();
    // A copy is needed because Restart destroys the first manager together with its record.
    const GameData before = first.GameData();

    EXPECT_EQ(Restart().GameData(), before);
}

TEST_F(SaveManagerTest, ACopyLeavesTheInstanceAndTheFileAlone) {
    TestSaveManager& first = Start();
    first.ChangeCoin(30);
    std::filesystem::remove(SaveFile());

    // Start keeps the existing world, so this second manager meets a live first one.
    TestSaveManager& copy = Start();
    engine::Handle<engine::SceneObject> copyObject(copy.Owner());

    EXPECT_EQ(SaveManager::Instance(), &first);
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "the copy neither loaded nor wrote";
    // The copy's removal takes effect during the step, after which the handle no longer finds the
    // object.
    _world->Step(1.0 / 60);
    EXPECT_FALSE(copyObject);
    EXPECT_EQ(first.GameData().Coin, 30);
}

TEST_F(SaveManagerTest, WithoutACatalogueTheSavedListsAreKept) {
    GameData saved;
    saved.IsNotFirstGame = true;
    saved.ListSkins = Items{{0, true, 0}, {1, true, 2}};
    saved.ListTrails = Items{{0, true, 0}};
    WriteRecord(saved);
    // Dropped before Start, so the manager is created with a null catalogue and has nothing to
    // match the lists against.
    _catalogue.reset();

    EXPECT_EQ(Start().GameData(), saved);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "no skin database is set"));
}

TEST_F(SaveManagerTest, WithoutADataFolderTheRecordLivesInMemoryOnly) {
    // Undoes the folder chosen in SetUp before the manager exists. The coin change and its raise
    // still work, while saving reports failure.
    SaveManager::SetDataFolder({});
    TestSaveManager& manager = Start();
    manager.ChangeCoin(10);

    EXPECT_EQ(manager.GameData().Coin, 10);
    EXPECT_EQ(_coins->raised, std::vector<std::int32_t>{10});
    EXPECT_FALSE(manager.SaveGameData());
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "no data folder is set"));
    EXPECT_TRUE(std::filesystem::is_empty(_folder.Path()));
}

}  // namespace
}  // namespace MorvaneSdk::GameTool::SaveData::Testing
