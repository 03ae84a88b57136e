#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "sdk/save_data/GameDataJson.h"
#include "sdk/save_data/SaveDataCodec.h"
#include "tests/peer/GraphJson.h"
#include "tests/peer/Peer.h"
#include "tests/peer/ScratchFolder.h"

namespace {

using engine::nrbf::test::GraphJson;
using engine::nrbf::test::Peer;
using engine::nrbf::test::ReadBytes;
using engine::nrbf::test::ReadText;
using engine::nrbf::test::ScratchFolder;
using MorvaneSdk::GameTool::SaveData::GameData;
using MorvaneSdk::GameTool::SaveData::GameDataJson;
using MorvaneSdk::GameTool::SaveData::ItemSaveData;
using MorvaneSdk::GameTool::SaveData::SaveDataCodec;
using nlohmann::json;

class SaveDataPeerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        _folder = std::make_unique<ScratchFolder>("peer-save");
        _problem = Peer::Problem();
        if (_problem.empty())
            _problem = Peer::WriteCases(_folder->Path());
    }
    static void TearDownTestSuite() { _folder.reset(); }

    void SetUp() override { ASSERT_EQ(_problem, "") << "the Mono peer is required for these tests"; }

    static std::vector<std::string> SaveCases() {
        std::vector<std::string> names;
        for (const std::string& name : Peer::CaseNames())
            if (std::filesystem::exists(*_folder / (name + ".save.json")))
                names.push_back(name);
        return names;
    }

    static inline std::unique_ptr<ScratchFolder> _folder;
    static inline std::string _problem;
};

TEST_F(SaveDataPeerTest, EverySaveThePeerWritesDecodesToTheRecordItSerialized) {
    const auto names = SaveCases();
    ASSERT_EQ(names.size(), Peer::CaseNames().size() - 1) << "every case but the specimen is a save record";
    for (const std::string& name : names) {
        auto decoded = SaveDataCodec::Decode(ReadBytes(*_folder / (name + ".bin")));
        ASSERT_TRUE(decoded.Ok()) << name << ": " << decoded.error;
        EXPECT_EQ(json::parse(GameDataJson::ToJson(*decoded.data)),
                  json::parse(ReadText(*_folder / (name + ".save.json"))))
            << name;
    }
}

TEST_F(SaveDataPeerTest, ThePeerReadsEverySaveWeEncodeIntoTheSameGraph) {
    std::vector<GameData> records;
    for (const std::string& name : SaveCases())
        records.push_back(*SaveDataCodec::Decode(ReadBytes(*_folder / (name + ".bin"))).data);
    GameData built;  // one record that never came from the peer
    built.IsNotFirstGame = true;
    built.Ver = "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8D\xBE";
    built.Coin = -5;
    built.ListSkins = std::vector<ItemSaveData>(600, ItemSaveData{7, true, 2147483647});
    built.ListTrails = std::vector<ItemSaveData>{};
    records.push_back(built);

    std::vector<std::filesystem::path> files;
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto encoded = SaveDataCodec::Encode(records[i]);
        ASSERT_TRUE(encoded.Ok()) << encoded.error;
        files.push_back(*_folder / ("ours-" + std::to_string(i) + ".bin"));
        engine::nrbf::test::WriteBytes(files.back(), encoded.bytes);
    }
    std::string error;
    auto lines = Peer::Read(files, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(lines.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_NE(lines[i].rfind("error", 0), 0u) << lines[i];
        EXPECT_EQ(json::parse(lines[i]), GraphJson::Describe(SaveDataCodec::ToGraph(records[i])))
            << "record " << i;
    }
}

TEST_F(SaveDataPeerTest, AGraphOfOtherClassesIsNotTakenForASave) {
    auto decoded = SaveDataCodec::Decode(ReadBytes(*_folder / "specimen.bin"));
    EXPECT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.error.find("the root object is not a MorvaneSdk.GameTool.SaveData.GameData"),
              std::string::npos)
        << decoded.error;
}

}  // namespace
