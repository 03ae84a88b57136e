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
const std::string kList = "System.Collections.Generic.List`1[[" + kItem + ", " + kLibrary + "]]";

// The peer writes its cases once for the whole suite; each test then reads what it needs.
class PeerGraphTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        _folder = std::make_unique<ScratchFolder>("peer-graph");
        _problem = Peer::Problem();
        if (_problem.empty())
            _problem = Peer::WriteCases(_folder->Path());
    }
    static void TearDownTestSuite() { _folder.reset(); }

    void SetUp() override { ASSERT_EQ(_problem, "") << "the Mono peer is required for these tests"; }

    static std::filesystem::path File(const std::string& name) { return *_folder / name; }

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
        files.push_back(File(name + ".ours.bin"));
        engine::nrbf::test::WriteBytes(files.back(), written.bytes);
    }
    auto lines = PeerReads(files);
    ASSERT_EQ(lines.size(), files.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& name = Peer::CaseNames()[i];
        ASSERT_NE(lines[i].rfind("error", 0), 0u) << name << ": " << lines[i];
        EXPECT_EQ(json::parse(lines[i]), PeerGraph(name)) << name;
    }
}

}  // namespace
