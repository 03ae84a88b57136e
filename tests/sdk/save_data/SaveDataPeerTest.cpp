/*
 * Holds SaveDataCodec against a second implementation, the Mono peer, which writes save streams
 * and reads them back as JSON. The suite makes one scratch folder and has the peer fill it once; a
 * problem found there fails each test before its body runs. The tests decode the peer's files, or
 * streams that HandMade assembles record by record, and compare the result with the JSON the peer
 * gives; one test goes the other way and lets the peer read what Encode writes. Files are handed
 * to the peer in batches, and its answer holds one line for each file in the same order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "sdk/save_data/GameDataJson.h"
#include "sdk/save_data/SaveDataCodec.h"
#include "tests/engine/serialization/RecordBuilder.h"
#include "tests/peer/GraphJson.h"
#include "tests/peer/Peer.h"
#include "tests/peer/ScratchFolder.h"

namespace {

using engine::nrbf::MemberType;
using engine::nrbf::Primitive;
using engine::nrbf::PrimitiveType;
using engine::nrbf::test::GraphJson;
using engine::nrbf::test::Peer;
using engine::nrbf::test::ReadBytes;
using engine::nrbf::test::ReadText;
using engine::nrbf::test::RecordBuilder;
using engine::nrbf::test::ScratchFolder;
using MorvaneSdk::GameTool::SaveData::GameData;
using MorvaneSdk::GameTool::SaveData::GameDataJson;
using MorvaneSdk::GameTool::SaveData::ItemSaveData;
using MorvaneSdk::GameTool::SaveData::SaveDataCodec;
using nlohmann::json;

const std::string kLibrary(SaveDataCodec::kLibrary);
const std::string kItem(SaveDataCodec::kItemClass);
const std::string kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// How a hand-made save stream departs from the game's own layout.
struct Layout {
    // Also written into the type argument of the list's name, so a change here reaches the record,
    // the list and the items together.
    std::string library = kLibrary;  // of GameData; also of the items unless itemLibraryAgain
    bool itemLibraryAgain = false;   // a second library record of the same name for the items
    bool listOfCoreLibrary = false;  // List`1 as a class with a library record of its own
    std::uint8_t isBuyedByte = 1;    // the first skin's IsBuyed
    bool nullEntry = false;          // skin 1 written as null, within the list's size
    // Adds three zero bytes, which the decoder is expected to report in a warning and not to
    // refuse.
    bool bytesAfterEnd = false;
    // 3 is the id HandMade gives the list; an id it does not use, such as 42, leaves the reference
    // dangling.
    std::int32_t skinsRef = 3;  // what GameData.ListSkins refers to
    bool cycle = false;         // the item array's last slot refers to the list that holds it
    bool end = true;
};

// GameData (coin 90, level 3, skin 1) with three skins in an array of four slots and no trails, record
// by record, for layouts the peer can read but does not write.
std::vector<std::uint8_t> HandMade(const Layout& layout) {
    const MemberType int32 = MemberType::Primitive(PrimitiveType::Int32);
    const MemberType boolean = MemberType::Primitive(PrimitiveType::Boolean);
    const std::string list = "System.Collections.Generic.List`1[[" + kItem + ", " + layout.library + "]]";
    // Ids in the stream: 1 the record, 2 its library, 3 the list, 4 the item array, 5 to 7 the
    // skins, 8 and 9 the optional libraries. A further object or library needs an id not yet
    // taken.
    RecordBuilder b;
    b.Header(1).Library(2, layout.library);
    // A library record has to come before the first class that names it, and the member type of
    // ListSkins below already does.
    if (layout.listOfCoreLibrary)
        b.Library(8, kCoreLibrary);
    b.Class(1, "MorvaneSdk.GameTool.SaveData.GameData",
            {{"IsNotFirstGame", boolean},
             {"Ver", MemberType::String()},
             {"PlayerName", MemberType::String()},
             {"Coin", int32},
             {"Diamond", int32},
             {"Level", int32},
             {"PlayerBodyID", int32},
             {"PlayerTrailID", int32},
             {"ListSkins", layout.listOfCoreLibrary ? MemberType::Class(list, kCoreLibrary)
                                                    : MemberType::SystemClass(list)},
             {"ListTrails", MemberType::SystemClass(list)}},
            layout.library);
    // The values carry no names and must follow the member order above: the flag, Ver and
    // PlayerName as nulls, Coin 90, Diamond 0, Level 3, body 1, trail 0.
    b.Bare(Primitive::Boolean(true)).Null().Null().Int32(90).Int32(0).Int32(3).Int32(1).Int32(0);
    // A forward reference: the list itself is written further down. The null is ListTrails.
    b.Ref(layout.skinsRef).Null();
    if (layout.itemLibraryAgain)
        b.Library(9, layout.library);  // the list's items name the same library under another id
    b.Class(
        3, list,
        {{"_items", MemberType::Class(kItem + "[]", layout.library)}, {"_size", int32}, {"_version", int32}},
        layout.listOfCoreLibrary ? kCoreLibrary : "");
    // The items are object 4, the size is 3 and the version 5. The array below has four slots, so
    // its last one lies past the size and is no entry of the list.
    b.Ref(4).Int32(3).Int32(5);
    b.BinaryArray(4, 4, MemberType::Class(kItem, layout.library));
    b.Ref(5);
    if (layout.nullEntry)
        b.Null();
    else
        b.Ref(6);
    b.Ref(7);
    // Slot 3 closes the cycle from outside the list's size, so the refusal has to come from a look
    // at the whole graph and not just at the list's entries.
    if (layout.cycle)
        b.Ref(3);
    else
        b.Null();
    // Only this skin carries the full class description; the two after it borrow it by naming id
    // 5, so it must be written first.
    b.Class(5, kItem, {{"ID", int32}, {"IsBuyed", boolean}, {"CountAds", int32}}, layout.library);
    // Written as a raw byte so that a value other than 0 or 1, such as 2, can stand where a
    // Boolean belongs.
    b.Int32(0).Byte(layout.isBuyedByte).Int32(0);
    // With the null in slot 1 nothing refers to object 6, so it is left out.
    if (!layout.nullEntry)
        b.ClassWithId(6, 5).Int32(1).Bare(Primitive::Boolean(false)).Int32(4);
    b.ClassWithId(7, 5).Int32(2).Bare(Primitive::Boolean(true)).Int32(1);
    if (layout.end)
        b.End();
    if (layout.bytesAfterEnd)
        b.Byte(0).Byte(0).Byte(0);
    return b.Bytes();
}

// Shares one folder and one run of the peer among the tests. They add files of their own under
// other names and leave the peer's files unchanged, so their order does not matter.
class SaveDataPeerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        _folder = std::make_unique<ScratchFolder>("peer-save");
        // The steps run only while the text is empty, so it keeps the first problem, and the peer
        // is not asked to write after a failure.
        _problem = Peer::Problem();
        if (_problem.empty())
            _problem = Peer::WriteCases(_folder->Path());
        if (_problem.empty())
            _problem = Peer::WriteVersionCases(_folder->Path());
    }
    // Released here because the pointer is static and would otherwise last until the program
    // exits.
    static void TearDownTestSuite() { _folder.reset(); }

    // A fatal failure in SetUp keeps the test body from running, so a missing peer is reported by
    // its own text instead of by files that are not there.
    void SetUp() override { ASSERT_EQ(_problem, "") << "the Mono peer is required for these tests"; }

    // A case counts as a save when the peer left a .save.json beside its stream; the others are
    // passed over.
    static std::vector<std::string> SaveCases() {
        std::vector<std::string> names;
        for (const std::string& name : Peer::CaseNames())
            if (std::filesystem::exists(*_folder / (name + ".save.json")))
                names.push_back(name);
        return names;
    }

    // The peer's reading of each file in the save tool's JSON form, or "error: ...".
    static std::vector<std::string> PeerReadsSaves(const std::vector<std::filesystem::path>& files) {
        std::string error;
        auto lines = Peer::ReadSaves(files, error);
        // EXPECT is used since ASSERT returns without a value and cannot stand in this function.
        // Callers therefore check the number of lines before they index them.
        EXPECT_EQ(error, "");
        return lines;
    }

    static inline std::unique_ptr<ScratchFolder> _folder;
    static inline std::string _problem;
};

TEST_F(SaveDataPeerTest, EverySaveThePeerWritesDecodesToTheRecordItSerialized) {
    const auto names = SaveCases();
    // Guards the loop below, which would pass without testing anything if no save were found.
    ASSERT_EQ(names.size(), Peer::CaseNames().size() - 1) << "every case but the specimen is a save record";
    for (const std::string& name : names) {
        auto decoded = SaveDataCodec::Decode(ReadBytes(*_folder / (name + ".bin")));
        ASSERT_TRUE(decoded.Ok()) << name << ": " << decoded.error;
        // Both sides are parsed, so spacing and the order of keys do not count.
        EXPECT_EQ(json::parse(GameDataJson::ToJson(*decoded.data)),
                  json::parse(ReadText(*_folder / (name + ".save.json"))))
            << name;
    }
}

TEST_F(SaveDataPeerTest, EverySaveThePeerWritesWithTypesOnlyWhenNeededDecodesToTheSameRecord) {
    for (const std::string& name : SaveCases()) {
        auto decoded = SaveDataCodec::Decode(ReadBytes(*_folder / (name + ".untyped.bin")));
        ASSERT_TRUE(decoded.Ok()) << name << ": " << decoded.error;
        EXPECT_EQ(json::parse(GameDataJson::ToJson(*decoded.data)),
                  json::parse(ReadText(*_folder / (name + ".save.json"))))
            << name;
    }
}

// The library names another build of the game or another framework writes (tests/peer/LibraryNames.cs):
// the bare name, another version, culture and key token, and the list as a class of a core library
// record of its own.
TEST_F(SaveDataPeerTest, EverySaveThePeerWritesUnderOtherLibraryNamesDecodesAsThePeerReadsIt) {
    const std::vector<std::string> namings = {"bare-name", "culture-and-key", "core-list"};
    std::vector<std::filesystem::path> files;
    std::vector<std::string> expected;
    for (const std::string& name : SaveCases())
        for (const std::string& naming : namings) {
            // The two vectors grow together, three files to a case: the second naming of the
            // second case is at index 4 in both.
            files.push_back(*_folder / (name + "." + naming + ".bin"));
            expected.push_back(ReadText(*_folder / (name + ".save.json")));
        }
    const auto lines = PeerReadsSaves(files);
    ASSERT_EQ(lines.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].filename().string());
        // With a start of 0, rfind matches only at the front, so a result of 0 means the line
        // begins with the word error.
        ASSERT_NE(lines[i].rfind("error", 0), 0u) << lines[i];
        EXPECT_EQ(json::parse(lines[i]), json::parse(expected[i])) << "the peer reads back what it wrote";
        auto decoded = SaveDataCodec::Decode(ReadBytes(files[i]));
        ASSERT_TRUE(decoded.Ok()) << decoded.error;
        EXPECT_EQ(json::parse(GameDataJson::ToJson(*decoded.data)), json::parse(expected[i]));
        // A library name in another form must not even cause a warning.
        EXPECT_EQ(decoded.warnings, std::vector<std::string>{});
    }
}

TEST_F(SaveDataPeerTest, SavesOfANewerAndAnOlderGameReadAsThePeerReadsThem) {
    const std::vector<std::string> names = {"newer.typed", "older.typed"};
    std::vector<std::filesystem::path> files;
    for (const std::string& name : names)
        files.push_back(*_folder / (name + ".bin"));
    const auto lines = PeerReadsSaves(files);
    ASSERT_EQ(lines.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_NE(lines[i].rfind("error", 0), 0u) << lines[i];
        auto decoded = SaveDataCodec::Decode(ReadBytes(files[i]));
        ASSERT_TRUE(decoded.Ok()) << decoded.error;
        // The yardstick is the peer's reading of the same file, as it decides what becomes of
        // added and missing members.
        EXPECT_EQ(json::parse(GameDataJson::ToJson(*decoded.data)), json::parse(lines[i]));
        // A fixed value, so that two readings that both lost the coin could not pass by agreeing.
        EXPECT_EQ(decoded.data->Coin, 321);
    }
}

TEST_F(SaveDataPeerTest, AnOlderSaveWithoutMemberTypesReadsAsItsTypedTwin) {
    // The peer cannot read this one (its reader looks for the types of members the stream lacks);
    // the same record written with member types is what it reads.
    const auto lines = PeerReadsSaves({*_folder / "older.typed.bin", *_folder / "older.untyped.bin"});
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_NE(lines[0].rfind("error", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("error", 0), 0u) << lines[1];
    auto decoded = SaveDataCodec::Decode(ReadBytes(*_folder / "older.untyped.bin"));
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_EQ(json::parse(GameDataJson::ToJson(*decoded.data)), json::parse(lines[0]));
}

TEST_F(SaveDataPeerTest, ANewerSaveWithoutMemberTypesIsRefusedAsThePeerRefusesIt) {
    // Without its type, nothing tells how long an added member's value is; the peer misreads it too.
    const std::filesystem::path file = *_folder / "newer.untyped.bin";
    const auto lines = PeerReadsSaves({file});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("error", 0), 0u) << lines[0];
    auto decoded = SaveDataCodec::Decode(ReadBytes(file));
    EXPECT_FALSE(decoded.Ok());
    EXPECT_NE(
        decoded.error.find("class MorvaneSdk.GameTool.SaveData.GameData is written without member types and "
                           "its member Stars is not one known for it"),
        std::string::npos)
        << decoded.error;
}

// Each warning is a part of the expected text, in the order the decoder gives them; an empty list
// demands that there be none.
struct HandMadeCase {
    const char* name;
    Layout layout;
    std::vector<std::string> warnings;
};

TEST_F(SaveDataPeerTest, HandMadeLayoutsThePeerReadsDecodeToWhatThePeerReads) {
    const HandMadeCase cases[] = {
        {"another version",
         {.library = "Upright, Version=3.2.1.0, Culture=neutral, PublicKeyToken=null"},
         {}},
        {"another culture and key token",
         {.library = "Upright, Version=0.0.0.0, Culture=de-DE, PublicKeyToken=0123456789abcdef"},
         {}},
        {"the bare library name", {.library = "Upright"}, {}},
        {"the list as a class of the core library", {.listOfCoreLibrary = true}, {}},
        {"a second library record of the game's library", {.itemLibraryAgain = true}, {}},
        {"a Boolean byte of 2", {.isBuyedByte = 2}, {}},
        {"bytes after the message end",
         {.bytesAfterEnd = true},
         {": 3 bytes follow the message end and were not read"}},
        {"a null entry within the size",
         {.nullEntry = true},
         {"GameData.ListSkins[1] is null; the item takes its default"}},
    };
    std::vector<std::filesystem::path> files;
    for (const HandMadeCase& c : cases) {
        // The number is taken before the file is added, so file i belongs to case i.
        files.push_back(*_folder / ("hand-made-" + std::to_string(files.size()) + ".bin"));
        engine::nrbf::test::WriteBytes(files.back(), HandMade(c.layout));
    }
    const auto lines = PeerReadsSaves(files);
    ASSERT_EQ(lines.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_NE(lines[i].rfind("error", 0), 0u) << lines[i];
        auto decoded = SaveDataCodec::Decode(ReadBytes(files[i]));
        ASSERT_TRUE(decoded.Ok()) << decoded.error;
        json ours = json::parse(GameDataJson::ToJson(*decoded.data));
        for (std::size_t entry : decoded.nullSkins)
            ours["ListSkins"][entry] = nullptr;  // the peer keeps the null; our owner refills it
        EXPECT_EQ(ours, json::parse(lines[i]));
        // The counts must agree first, or the loop would read past the shorter vector. Each text
        // is searched for as a part, which leaves open what stands before it, as with the note on
        // the 3 bytes.
        ASSERT_EQ(decoded.warnings.size(), cases[i].warnings.size());
        for (std::size_t w = 0; w < cases[i].warnings.size(); ++w)
            EXPECT_NE(decoded.warnings[w].find(cases[i].warnings[w]), std::string::npos)
                << decoded.warnings[w];
    }
}

TEST_F(SaveDataPeerTest, WhatIsNotTheRecordsGraphIsRefusedWithTheReason) {
    const struct {
        const char* name;
        Layout layout;
        // A part of the decoder's error, enough to show that the refusal has the intended cause
        // and not some other.
        const char* reason;
        // When false, as for the cycle, the peer's answer is not checked at all.
        bool peerRefuses;
    } cases[] = {
        {"another assembly",
         {.library = "Uprightly, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"},
         "save record: the root object's class is of the library 'Uprightly, Version=0.0.0.0, "
         "Culture=neutral, "
         "PublicKeyToken=null', not of the game's library Upright",
         true},
        {"no message end",
         {.end = false},
         "the stream ends inside the next record (the message end is missing)",
         true},
        {"a dangling reference",
         {.skinsRef = 42},
         "reference to object 42, which the stream never defines",
         true},
        {"a cycle", {.cycle = true}, "which contains it: a cycle", false},
    };
    std::vector<std::filesystem::path> files;
    for (const auto& c : cases) {
        files.push_back(*_folder / ("refused-" + std::to_string(files.size()) + ".bin"));
        engine::nrbf::test::WriteBytes(files.back(), HandMade(c.layout));
    }
    const auto lines = PeerReadsSaves(files);
    ASSERT_EQ(lines.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        auto decoded = SaveDataCodec::Decode(ReadBytes(files[i]));
        EXPECT_FALSE(decoded.Ok());
        EXPECT_NE(decoded.error.find(cases[i].reason), std::string::npos) << decoded.error;
        // The reason must fit on one line.
        EXPECT_EQ(decoded.error.find('\n'), std::string::npos);
        if (cases[i].peerRefuses) {
            EXPECT_EQ(lines[i].rfind("error", 0), 0u) << lines[i];
        }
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
    // 600 entries with CountAds at the largest Int32, next to an empty list of trails and a
    // negative coin.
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
    // Read gives the peer's view of the whole graph, where ReadSaves gives the record in the save
    // tool's form.
    auto lines = Peer::Read(files, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(lines.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_NE(lines[i].rfind("error", 0), 0u) << lines[i];
        // Compares nodes and not just field values, so a stream that held the right record in a
        // different graph would still fail.
        EXPECT_EQ(json::parse(lines[i]), GraphJson::Describe(SaveDataCodec::ToGraph(records[i])))
            << "record " << i;
    }
}

// The specimen is a stream that can be read but has another class at its root, so the refusal must
// come from the check of the root and not from the reader.
TEST_F(SaveDataPeerTest, AGraphOfOtherClassesIsNotTakenForASave) {
    auto decoded = SaveDataCodec::Decode(ReadBytes(*_folder / "specimen.bin"));
    EXPECT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.error.find("the root object is not a MorvaneSdk.GameTool.SaveData.GameData"),
              std::string::npos)
        << decoded.error;
}

}  // namespace
