/*
 * Checks that a SaveChange holds back the writes its steps ask for and makes one write when the
 * outermost change ends. The tests start a manager, open a change, alter the live record through
 * the manager and compare it with FileRecord() or look whether the save file exists. Besides the
 * plain case they cover a failing write, a change with nothing to write, and a manager destroyed
 * first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/prefs/AtomicFile.h"
#include "sdk/save_data/SaveChange.h"
#include "tests/sdk/save_data/SaveManagerFixture.h"

namespace MorvaneSdk::GameTool::SaveData::Testing {
namespace {

using engine::LogLevel;

struct Seen {
    std::int32_t liveCoin;
    std::int32_t fileCoin;
    bool operator==(const Seen&) const = default;
};

TEST_F(SaveManagerTest, AChangeOfSeveralStepsIsWrittenOnceAtItsEnd) {
    TestSaveManager& manager = Start();
    const GameData before = FileRecord();
    std::vector<Seen> seenInRaise;
    // Pairs the live coin with the file's at the moment of the raise: {40, 0} means the record had
    // changed and the file had not.
    _coins->onRaise = [&](std::int32_t) {
        seenInRaise.push_back({manager.GameData().Coin, FileRecord().Coin});
    };

    SaveChange change(manager);
    manager.ChangeCoin(40);
    manager.GameData().Level = 3;
    EXPECT_TRUE(manager.SaveGameData());
    {
        // The end of the inner change must not write, because the outer one is still open.
        SaveChange inner(manager);
        manager.SetSkinBuyed(1, true);
    }
    EXPECT_EQ(FileRecord(), before) << "nothing is written while the outer change is open";
    EXPECT_TRUE(change.Commit());

    EXPECT_EQ(seenInRaise, (std::vector<Seen>{{40, 0}})) << "the coin channel is raised at once, as before";
    EXPECT_EQ(FileRecord(), manager.GameData());
    EXPECT_EQ(FileRecord().Coin, 40);
    EXPECT_EQ(FileRecord().Level, 3);
    EXPECT_TRUE(FileRecord().ListSkins->at(1).IsBuyed);
    EXPECT_TRUE(change.Commit()) << "a second commit writes nothing more";
}

TEST_F(SaveManagerTest, AChangeWhoseWriteFailsLeavesNoneOfItsStepsInTheFile) {
    TestSaveManager& manager = Start();
    const GameData before = FileRecord();
    // A directory standing at the temporary path cannot be opened as a file; it has to go again
    // before the save below can succeed.
    std::filesystem::create_directory(engine::AtomicFile::TemporaryPathFor(SaveFile()));  // writes fail

    SaveChange change(manager);
    manager.ChangeCoin(40);
    manager.GameData().Level = 3;
    manager.SaveGameData();

    EXPECT_FALSE(change.Commit());
    EXPECT_EQ(FileRecord(), before);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "cannot write the save file"));
    EXPECT_EQ(manager.GameData().Coin, 40) << "the live record keeps the change";

    std::filesystem::remove(engine::AtomicFile::TemporaryPathFor(SaveFile()));
    EXPECT_TRUE(manager.SaveGameData());
    EXPECT_EQ(FileRecord().Level, 3);
}

TEST_F(SaveManagerTest, AChangeWritesNothingWhenNoStepAskedForAWriteOrTheRecordWasCleared) {
    TestSaveManager& manager = Start();
    // With the file gone, its reappearance would give away a write.
    std::filesystem::remove(SaveFile());
    {
        SaveChange change(manager);
        manager.GameData().Level = 2;  // not saved by the caller
    }
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    {
        SaveChange change(manager);
        manager.ChangeCoin(5);
        manager.ClearSaveData();
    }
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "the cleared file stays deleted";
}

TEST_F(SaveManagerTest, AChangeOutlivingItsManagerWritesNothing) {
    TestSaveManager& manager = Start();
    auto change = std::make_unique<SaveChange>(manager);
    manager.ChangeCoin(9);
    const GameData before = FileRecord();
    // The manager is destroyed here, so its reference must not be used below.
    _world.reset();
    change->Commit();  // reaches no freed manager (the sanitizers would say so)
    EXPECT_EQ(FileRecord(), before);
}

}  // namespace
}  // namespace MorvaneSdk::GameTool::SaveData::Testing
