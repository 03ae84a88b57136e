/*
 * Sets the reader and writer against a second implementation, a peer that needs Mono, so that a
 * mistake shared by our two halves can still show. The peer first writes its cases, each a .bin
 * stream with a .graph.json description beside it. The tests read those streams, write them again
 * and let the peer read the result, comparing graphs or bytes. The last test builds a save stream
 * by hand in three forms, to show what only a comparison of whole graphs can find.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "tests/engine/serialization/RecordBuilder.h"
#include "tests/peer/GraphJson.h"
#include "tests/peer/Peer.h"
#include "tests/peer/ScratchFolder.h"

namespace {

using namespace engine::nrbf;
using engine::nrbf::test::GraphJson;
using engine::nrbf::test::Peer;
using engine::nrbf::test::RecordBuilder;
using engine::nrbf::test::ScratchFolder;
using nlohmann::json;

const std::string kLibrary = "Upright, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kItem = "MorvaneSdk.GameTool.SaveData.ItemSaveData";
// Built from the two strings above, which have to stay before it: globals in one file are
// initialised in the order of their definitions.
const std::string kList = "System.Collections.Generic.List`1[[" + kItem + ", " + kLibrary + "]]";

enum class ItemsForm { Referenced, Inline, ObjectArray };

// A save record with two skins and no trails, written by hand so that the list's item array can be
// laid out the way the peer itself does (its own record, referred to by id) or in two wrong ways.
std::vector<std::uint8_t> SaveStream(ItemsForm form) {
    const MemberType int32 = MemberType::Primitive(PrimitiveType::Int32);
    const MemberType boolean = MemberType::Primitive(PrimitiveType::Boolean);
    RecordBuilder b;
    b.Header(1).Library(2, kLibrary);
    b.Class(1, "MorvaneSdk.GameTool.SaveData.GameData",
            {{"IsNotFirstGame", boolean},
             {"Ver", MemberType::String()},
             {"PlayerName", MemberType::String()},
             {"Coin", int32},
             {"Diamond", int32},
             {"Level", int32},
             {"PlayerBodyID", int32},
             {"PlayerTrailID", int32},
             {"ListSkins", MemberType::SystemClass(kList)},
             {"ListTrails", MemberType::SystemClass(kList)}},
            kLibrary);
    // One value per member, in the declared order: the flag, two null strings, five numbers, the
    // skins as a reference to object 3 and a null for the trails.
    b.Bare(Primitive::Boolean(true))
        .Null()
        .Null()
        .Int32(90)
        .Int32(0)
        .Int32(3)
        .Int32(1)
        .Int32(0)
        .Ref(3)
        .Null();
    b.Class(3, kList,
            {{"_items", MemberType::Class(kItem + "[]", kLibrary)}, {"_size", int32}, {"_version", int32}});
    // Runs at one of two places. Inline, it stands where the value of _items belongs. Otherwise it
    // has to wait until the list's last value is written, since a record put earlier would be read
    // as one of those values.
    auto array = [&] {
        if (form == ItemsForm::ObjectArray)
            b.SingleArray(RecordType::ArraySingleObject, 4, 2);
        else
            b.BinaryArray(4, 2, MemberType::Class(kItem, kLibrary));
        b.Ref(5).Ref(6);
    };
    if (form == ItemsForm::Inline)
        array();
    else
        b.Ref(4);
    // These are _size and _version; _size matches the two elements of the array.
    b.Int32(2).Int32(2);
    if (form != ItemsForm::Inline)
        array();
    // Object 5 describes the item class and object 6 reuses it, so 5 has to come first. Both
    // follow the array, whose references therefore point forward.
    b.Class(5, kItem, {{"ID", int32}, {"IsBuyed", boolean}, {"CountAds", int32}}, kLibrary);
    b.Int32(0).Bare(Primitive::Boolean(true)).Int32(0);
    b.ClassWithId(6, 5).Int32(1).Bare(Primitive::Boolean(false)).Int32(4);
    return b.End().Bytes();
}

// The peer writes its cases once for the whole suite; each test then reads what it needs.
class PeerGraphTest : public ::testing::Test {
  protected:
    // A problem found here is kept in _problem and not reported at once. The cases are written
    // only if the peer is usable.
    static void SetUpTestSuite() {
        _folder = std::make_unique<ScratchFolder>("peer-graph");
        _problem = Peer::Problem();
        if (_problem.empty())
            _problem = Peer::WriteCases(_folder->Path());
    }
    static void TearDownTestSuite() { _folder.reset(); }

    // The fatal assertion keeps the test body from running when there is a problem, so no test
    // looks for case files that were not written.
    void SetUp() override { ASSERT_EQ(_problem, "") << "the Mono peer is required for these tests"; }

    static std::filesystem::path File(const std::string& name) { return *_folder / name; }

    // Uses EXPECT because ASSERT works only in functions that return void. After a failed read the
    // caller gets an empty graph; it has no root node, so the writer refuses it.
    static Graph ReadCase(const std::string& name) {
        auto read = NrbfReader::Read(engine::nrbf::test::ReadBytes(File(name + ".bin")));
        EXPECT_TRUE(read.Ok()) << name << ": " << read.error;
        return read.Ok() ? *read.graph : Graph{};
    }

    static json PeerGraph(const std::string& name) {
        return json::parse(engine::nrbf::test::ReadText(File(name + ".graph.json")));
    }

    static std::vector<std::string> PeerReads(const std::vector<std::filesystem::path>& files) {
        std::string error;
        auto lines = Peer::Read(files, error);
        EXPECT_EQ(error, "");
        return lines;
    }

    // Static, because GoogleTest makes a new fixture object for each test while the folder and its
    // files have to last for the whole suite.
    static inline std::unique_ptr<ScratchFolder> _folder;
    static inline std::string _problem;
};

TEST_F(PeerGraphTest, EveryStreamThePeerWritesReadsIntoTheGraphItSerialized) {
    for (const std::string& name : Peer::CaseNames()) {
        Graph graph = ReadCase(name);
        EXPECT_EQ(GraphJson::Describe(graph), PeerGraph(name)) << name;
    }
}

TEST_F(PeerGraphTest, RewritingAPeerStreamGivesTheSameBytes) {
    // Our layout is the peer's own, so a graph read from it writes back to the very same bytes.
    for (const std::string& name : Peer::CaseNames()) {
        // Only the byte comparison leaves this case out; the tests before and after still compare
        // its graph.
        if (name == "specimen")
            continue;  // the peer spends ids on boxed values, which a graph does not number
        auto written = NrbfWriter::Write(ReadCase(name));
        ASSERT_TRUE(written.Ok()) << name << ": " << written.error;
        EXPECT_EQ(written.bytes, engine::nrbf::test::ReadBytes(File(name + ".bin"))) << name;
    }
}

TEST_F(PeerGraphTest, ThePeerReadsEveryStreamWeWriteIntoTheSameGraph) {
    std::vector<std::filesystem::path> files;
    for (const std::string& name : Peer::CaseNames()) {
        auto written = NrbfWriter::Write(ReadCase(name));
        ASSERT_TRUE(written.Ok()) << name << ": " << written.error;
        // A name of its own keeps the peer's .bin file unchanged for the tests that compare with
        // it.
        files.push_back(File(name + ".ours.bin"));
        engine::nrbf::test::WriteBytes(files.back(), written.bytes);
    }
    auto lines = PeerReads(files);
    ASSERT_EQ(lines.size(), files.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& name = Peer::CaseNames()[i];
        // Has to come before the parse, since an error line is not JSON and json::parse would
        // throw on it.
        ASSERT_NE(lines[i].rfind("error", 0), 0u) << name << ": " << lines[i];
        EXPECT_EQ(json::parse(lines[i]), PeerGraph(name)) << name;
    }
}

TEST_F(PeerGraphTest, ComparingWholeGraphsCatchesAStreamThePeerAcceptsButReadsWrongly) {
    // The bytes are a temporary that is gone after this statement, so the result has to own all
    // that is read from it later.
    auto intended = NrbfReader::Read(SaveStream(ItemsForm::Referenced));
    ASSERT_TRUE(intended.Ok()) << intended.error;
    auto inlineRead = NrbfReader::Read(SaveStream(ItemsForm::Inline));
    EXPECT_NE(inlineRead.error.find("an array written inline"), std::string::npos) << inlineRead.error;
    auto objectArray = NrbfReader::Read(SaveStream(ItemsForm::ObjectArray));
    ASSERT_TRUE(objectArray.Ok()) << "valid as a graph; the save codec is the one to refuse it";

    // Names and forms are paired by index, and index 0 has to stay the correct form, because the
    // loop at the end expects the others to differ from it.
    const char* names[] = {"referenced.bin", "inline.bin", "object-array.bin"};
    const ItemsForm forms[] = {ItemsForm::Referenced, ItemsForm::Inline, ItemsForm::ObjectArray};
    std::vector<std::filesystem::path> files;
    for (std::size_t i = 0; i < 3; ++i) {
        files.push_back(File(names[i]));
        engine::nrbf::test::WriteBytes(files.back(), SaveStream(forms[i]));
    }
    auto lines = PeerReads(files);
    ASSERT_EQ(lines.size(), 3u);
    // Our own reading of the correct form is the yardstick. The check after it makes sure the peer
    // agrees before the two wrong forms are measured against it.
    const json meant = GraphJson::Describe(*intended.graph);
    EXPECT_EQ(json::parse(lines[0]), meant);
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_NE(lines[i].rfind("error", 0), 0u) << "the peer accepts this stream: " << lines[i];
        // Inline, the peer leaves _items null beside a _size of 2; as an object array, it stores an
        // object[] in an ItemSaveData[] field. Only a whole-graph comparison sees either.
        EXPECT_NE(json::parse(lines[i]), meant) << "the comparison must see what the peer lost";
    }
}

}  // namespace
