/*
 * Drives the save manager against real files in a scratch folder and checks what a start makes of
 * damaged, partly null or out-of-range records, and what a write leaves behind. A typical test
 * encodes a GameData with SaveDataCodec, puts the bytes at the save path, starts the manager
 * through the fixture and compares the live record, the record decoded from disk and the log.
 * Input has to be written before Start or Restart, because the file is loaded when the manager is
 * created. The last tests use the Mono peer and a scene file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Harness.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/serialization/NrbfWriter.h"
#include "sdk/save_data/RegisterSaveDataTypes.h"
#include "tests/peer/GraphJson.h"
#include "tests/peer/Peer.h"
#include "tests/sdk/save_data/SaveManagerFixture.h"

namespace MorvaneSdk::GameTool::SaveData::Testing {
namespace {

using engine::LogLevel;
using engine::nrbf::test::ReadBytes;
using engine::nrbf::test::WriteBytes;
namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A valid stream whose root is a class the save record does not know.
std::vector<std::uint8_t> OtherClassStream() {
    using namespace engine::nrbf;
    Graph graph;
    // A near miss: it shares the library name and a Coin field with the save record, so the class
    // name has to be looked at to refuse it.
    auto info =
        std::make_shared<const ClassInfo>(ClassInfo{"MorvaneSdk.GameTool.SaveData.Settings",
                                                    std::string(SaveDataCodec::kLibrary),
                                                    {{"Coin", MemberType::Primitive(PrimitiveType::Int32)}}});
    graph.SetRoot(graph.AddClass(info, {Value::Of(Primitive::Int32(5))}));
    return NrbfWriter::Write(graph).bytes;
}

// Directory iteration has no fixed order, so the names are sorted before a test compares them with
// a list.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(SaveManagerTest, AnUnusableFileIsKeptAsideWithAWarningAndAFreshRecordStarts) {
    GameData saved;
    saved.IsNotFirstGame = true;
    saved.Coin = 900;
    saved.ListSkins = std::vector<ItemSaveData>{{0, true, 0}};
    const std::vector<std::uint8_t> valid = SaveDataCodec::Encode(saved).bytes;
    // The inputs fail at different depths: no bytes at all, text that is no stream, the first half
    // of a good stream, and a complete stream with the wrong root class.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a stream", Bytes("{\"Coin\": 900}")},
        {"cut short", {valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(valid.size() / 2)}},
        {"another class", OtherClassStream()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        _log.Clear();
        // Emptying the folder removes the file kept aside by the previous case, so each case can
        // expect the suffix 1.
        fs::remove_all(_folder.Path());
        fs::create_directories(_folder.Path());
        WriteBytes(SaveFile(), c.bytes);

        const GameData& data = Restart().GameData();

        const fs::path kept = SaveFile().string() + ".corrupt-1";
        // The kept file must match byte for byte; nothing is repaired or cut on the way.
        EXPECT_EQ(ReadBytes(kept), c.bytes);
        EXPECT_TRUE(_log.Contains(LogLevel::Warning, "kept as '" + kept.string() + "'"));
        EXPECT_EQ(_log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(data.Coin, 0);
        // The fresh list has the catalogue's 4 skins, not the single one in the saved record.
        EXPECT_EQ(data.ListSkins->size(), _catalogue->ListSKinDatas.size());
        // The fresh record is already on disk under the normal name, next to the kept file.
        EXPECT_EQ(FileRecord(), data);
    }
}

TEST_F(SaveManagerTest, ANullEntryInTheFileTakesItsDefaultFromTheCatalogueAndTheRestIsKept) {
    using namespace engine::nrbf;
    GameData saved;
    saved.IsNotFirstGame = true;
    saved.Coin = 900;
    saved.Level = 6;
    saved.ListSkins = std::vector<ItemSaveData>{{0, true, 0}, {1, true, 4}, {2, true, 3}};
    saved.ListTrails = std::vector<ItemSaveData>{{0, true, 0}, {1, false, 2}, {2, true, 0}};
    Graph graph = SaveDataCodec::ToGraph(saved);
    // The codec cannot encode a null item from a GameData, so the graph is edited instead. Value 8
    // of the root refers to the ListSkins node, and value 0 of that node refers to the array with
    // the items.
    auto& skins = std::get<ClassNode>(graph.At(graph.ClassAt(graph.Root())->values[8].GetNode()));
    std::get<ArrayNode>(graph.At(skins.values[0].GetNode())).elements[1] = Value::Null();
    WriteBytes(SaveFile(), NrbfWriter::Write(graph).bytes);

    const GameData& data = Start().GameData();

    // The saved {1, true, 4} is lost with its null entry. The file holds 3 skins and the catalogue
    // 4, so one is also appended; the 3 trails match the catalogue and stay as saved.
    GameData expected = saved;
    (*expected.ListSkins)[1] = ItemSaveData{1, false, 0};      // the catalogue's skin 1
    expected.ListSkins->push_back(ItemSaveData{3, false, 0});  // and the one the file lacked
    EXPECT_EQ(data, expected);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning,
                              "save file: GameData.ListSkins[1] is null; the item takes its default"));
    // One null item does not condemn the file, so nothing is moved aside.
    EXPECT_FALSE(fs::exists(SaveFile().string() + ".corrupt-1"));
    EXPECT_EQ(FileRecord(), data);
}

TEST_F(SaveManagerTest, ANegativeLevelIsReadAsTheFirstWithAWarningAndALevelPastTheListIsKept) {
    const struct {
        std::int32_t saved, read;
        // Zero is the lowest level taken without a warning, and INT32_MIN checks the far end of
        // the range. 250 shows that a high level is not clamped.
        bool warned;
    } cases[] = {{-1, 0, true}, {-5, 0, true}, {INT32_MIN, 0, true}, {0, 0, false}, {250, 250, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // Cleared per case, so that a warning can only come from this start.
        _log.Clear();
        GameData saved;
        saved.IsNotFirstGame = true;
        saved.Coin = 40;
        saved.Level = c.saved;
        WriteBytes(SaveFile(), SaveDataCodec::Encode(saved).bytes);

        const GameData& data = Restart().GameData();

        EXPECT_EQ(data.Level, c.read);
        EXPECT_EQ(data.Coin, 40);
        EXPECT_EQ(_log.Contains(LogLevel::Warning, "save file: Level " + std::to_string(c.saved) +
                                                       " is negative; it is read as 0"),
                  c.warned);
        // The corrected level is also written back, so the next start would read 0 from the file.
        EXPECT_EQ(FileRecord().Level, c.read);
        EXPECT_FALSE(fs::exists(SaveFile().string() + ".corrupt-1"));
    }
}

TEST_F(SaveManagerTest, AFileThatCannotBeReadIsKeptAsideToo) {
    fs::create_directory(SaveFile());  // a folder where the file should be: opens, but reads fail
    WriteBytes(SaveFile() / "inside", Bytes("kept"));

    const GameData& data = Start().GameData();

    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "the save file cannot be used"));
    // The whole folder was moved under the new name, contents included, which freed the save path
    // for the regular file read below.
    EXPECT_EQ(ReadBytes(SaveFile().string() + ".corrupt-1/inside"), Bytes("kept"));
    EXPECT_EQ(FileRecord(), data);
}

TEST_F(SaveManagerTest, AWriteLeavesOnlyTheSaveFileAndAFailedWriteLeavesTheOldOneWhole) {
    TestSaveManager& manager = Start();
    manager.ChangeCoin(5);
    EXPECT_EQ(FilesIn(_folder.Path()), std::vector<fs::path>{std::string(SaveManager::saveFileName)});
    // These bytes hold Coin 5, the last total that was written successfully.
    const std::vector<std::uint8_t> before = FileBytes();

    // A folder occupying the temporary path stops the write before the real save file is touched.
    fs::create_directory(engine::AtomicFile::TemporaryPathFor(SaveFile()));  // the next write cannot begin
    manager.ChangeCoin(6);

    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "cannot write the save file"));
    EXPECT_EQ(manager.GameData().Coin, 6) << "the live record keeps the change";
    // Listeners still hear the new total although the write failed.
    EXPECT_EQ(_coins->raised.back(), 6);
    EXPECT_FALSE(manager.SaveGameData());

    fs::remove(engine::AtomicFile::TemporaryPathFor(SaveFile()));
    EXPECT_TRUE(manager.SaveGameData()) << "the next write goes through";
    EXPECT_EQ(FileRecord().Coin, 6);
}

TEST_F(SaveManagerTest, ThePeerReadsTheFileTheManagerWrites) {
    using engine::nrbf::test::Peer;
    // An unavailable peer fails the test instead of skipping it.
    ASSERT_EQ(Peer::Problem(), "") << "the Mono peer is required for this test";
    TestSaveManager& manager = Start();
    manager.ChangeCoin(321);
    manager.SetSkinCountWatchedAds(2, 2);
    manager.SetTrailBuyed(2, true);

    std::string error;
    const auto lines = Peer::Read({SaveFile()}, error);

    ASSERT_EQ(error, "");
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 matches only at the start of the line, so this rejects a line that
    // begins with "error" and not one that merely contains the word.
    ASSERT_NE(lines[0].rfind("error", 0), 0u) << lines[0];
    // Both sides are compared as parsed JSON, so spacing and key order do not matter.
    EXPECT_EQ(nlohmann::json::parse(lines[0]),
              engine::nrbf::test::GraphJson::Describe(SaveDataCodec::ToGraph(manager.GameData())));
}

TEST_F(SaveManagerTest, ASceneFileBuildsTheManagerWithItsCatalogueAndChannel) {
    engine::Harness harness(UPRIGHT_SOURCE_DIR "/tests/sdk/save_data/content");
    // The types must be registered before Load, which creates them by these names.
    harness.Registry().RegisterRecord<TestItem>("TestItem");
    harness.Registry().RegisterDataAsset<TestCatalogue>("TestCatalogue");
    harness.Registry().RegisterDataAsset<CoinSpy>("CoinSpy");
    RegisterSaveDataTypes<TestCatalogue, CoinSpy>(harness.Registry());

    ASSERT_TRUE(harness.Load("scenes/save"));

    SaveManager* manager = SaveManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(&manager->Owner().GetWorld().PersistentScene(), manager->Owner().GetScene());
    // The IDs 10 and 11 differ from the positions 0 and 1, which shows that new entries take their
    // ID from the catalogue.
    EXPECT_EQ(manager->GameData().ListSkins, (std::vector<ItemSaveData>{{10, true, 0}, {11, false, 0}}));
    EXPECT_EQ(manager->GetRandomLockTrailIndex(), std::vector<std::int32_t>{}) << "trail 0 is an advert item";
    // The cache hands back the same channel object that the scene gave the manager, so the raise
    // below shows up in it.
    auto coins = harness.Cache().Fetch<CoinSpy>("events/coins");
    ASSERT_TRUE(coins) << coins.Error();
    manager->ChangeCoin(7);
    EXPECT_EQ(coins.Value()->raised, std::vector<std::int32_t>{7});
}

}  // namespace
}  // namespace MorvaneSdk::GameTool::SaveData::Testing
