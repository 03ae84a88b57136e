/*
 * Runs the save command inside the test process and checks its exit code, its output and its error
 * text. Its input files are made in a scratch folder, by the Mono peer, by the command's own write
 * or by the tests byte for byte. Reading is checked against the peer's saves and against what
 * write produced; refusals must be a single line on the error stream and leave an existing save as
 * it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/SaveCommand.h"
#include "sdk/save_data/SaveDataCodec.h"
#include "tests/peer/Peer.h"
#include "tests/peer/ScratchFolder.h"

namespace {

using engine::nrbf::test::Peer;
using engine::nrbf::test::ReadBytes;
using engine::nrbf::test::ReadText;
using engine::nrbf::test::ScratchFolder;
using MorvaneSdk::GameTool::SaveData::GameData;
using MorvaneSdk::GameTool::SaveData::SaveDataCodec;
using nlohmann::json;

// The code is 0 for success, 1 when a file cannot be read, converted or written, and 2 when the
// arguments do not form a command.
struct Outcome {
    int code;
    std::string out, err;
};

// The two streams are kept apart so that a test can require one to be empty while it examines the
// other.
Outcome RunSave(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = Upright::RunSaveCommand(args, out, err);
    return {code, out.str(), err.str()};
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    engine::nrbf::test::WriteBytes(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// gtest builds a new fixture object for each test, so _folder is constructed anew each time. Path
// gives strings because the command takes its arguments as text.
class SaveCommandTest : public ::testing::Test {
  protected:
    ScratchFolder _folder{"save-command"};
    std::string Path(const std::string& name) const { return (_folder / name).string(); }
};

TEST_F(SaveCommandTest, ShowPrintsASaveThePeerWroteAsJson) {
    // A missing peer fails the test instead of skipping it, so a machine without Mono cannot pass
    // unnoticed.
    ASSERT_EQ(Peer::Problem(), "") << "the Mono peer is required for this test";
    ASSERT_EQ(Peer::WriteCases(_folder.Path()), "");
    for (const char* name : {"first-start", "non-ascii", "spare-capacity"}) {
        Outcome shown = RunSave({"show", Path(std::string(name) + ".bin")});
        EXPECT_EQ(shown.code, 0) << shown.err;
        EXPECT_EQ(shown.err, "");
        // Both sides are parsed first, so spacing and the order of keys do not matter, only the
        // values.
        EXPECT_EQ(json::parse(shown.out), json::parse(ReadText(_folder / (std::string(name) + ".save.json"))))
            << name;
    }
}

TEST_F(SaveCommandTest, WriteMakesASaveThatShowPrintsBack) {
    // The record is incomplete on purpose: the second skin has no IsBuyed, and show must print it
    // as false next to the given CountAds of 2.
    const std::string record = R"({"IsNotFirstGame": true, "Coin": 90, "Level": 3,
                                   "ListSkins": [{"ID": 0, "IsBuyed": true}, {"ID": 1, "CountAds": 2}]})";
    WriteText(_folder / "record.json", record);
    Outcome written = RunSave({"write", Path("record.json"), Path("save.bin")});
    ASSERT_EQ(written.code, 0) << written.err;
    EXPECT_EQ(written.out.rfind("wrote " + Path("save.bin"), 0), 0u) << written.out;

    Outcome shown = RunSave({"show", Path("save.bin")});
    ASSERT_EQ(shown.code, 0) << shown.err;
    json expected = json::parse(record);
    json printed = json::parse(shown.out);
    EXPECT_EQ(printed["Coin"], 90);
    EXPECT_EQ(printed["ListSkins"][1], json({{"ID", 1}, {"IsBuyed", false}, {"CountAds", 2}}));
    EXPECT_EQ(printed["ListTrails"], nullptr);
    // A successful write must leave no temporary file beside the save.
    EXPECT_FALSE(std::filesystem::exists(_folder / "save.bin.tmp"));
}

TEST_F(SaveCommandTest, BadInputFailsWithOneLineAndLeavesTheSaveAlone) {
    WriteText(_folder / "bad.json", "{\"Coin\": true}");
    WriteText(_folder / "good.json", "{}");
    // Not a valid save, but it need not be: no case reads it, and the two write cases that name it
    // as their target must fail before touching it.
    WriteText(_folder / "save.bin", "precious");
    // good.json serves twice: as a save it is refused at offset 0 because it is text, and as a
    // record it is valid, so the write into a folder that does not exist can fail only at creating
    // the file.
    const struct {
        std::vector<std::string> args;
        int code;
        std::string message;
    } cases[] = {
        {{}, 2, "usage: upright save show FILE | upright save write JSONFILE FILE"},
        {{"show"}, 2, "usage:"},
        {{"erase", "x"}, 2, "usage:"},
        {{"show", Path("none.bin")}, 1, "upright save show: '" + Path("none.bin") + "' does not exist"},
        {{"show", Path("good.json")},
         1,
         "good.json: offset 0: the stream does not start with a serialization header"},
        {{"show", _folder.Path().string()}, 1, "upright save show: cannot read"},
        {{"write", Path("bad.json"), Path("save.bin")},
         1,
         "upright save write: " + Path("bad.json") + ": Coin: expected an integer"},
        {{"write", Path("none.json"), Path("save.bin")}, 1, "does not exist"},
        {{"write", Path("good.json"), Path("no/such/folder/save.bin")},
         1,
         "upright save write: cannot create"},
    };
    for (const auto& c : cases) {
        Outcome outcome = RunSave(c.args);
        EXPECT_EQ(outcome.code, c.code) << outcome.err;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << "got \"" << outcome.err << "\"";
        // Exactly one newline means that the message is one complete line, the usage text
        // included.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
    // Checked once after all cases, so a change made by an earlier one shows here too.
    EXPECT_EQ(ReadText(_folder / "save.bin"), "precious");
}

// A name in a damaged save (or in the JSON, or the file's own name) can hold any byte: echoed raw,
// a newline would split the refusal and an escape sequence would reach the terminal.
TEST_F(SaveCommandTest, WhatARefusalEchoesFromAFileIsEscapedToOneLine) {
    GameData record;
    record.IsNotFirstGame = true;
    // Starts from a valid encoding, so that the names overwritten below are the only damage the
    // reader can meet.
    std::vector<std::uint8_t> bytes = SaveDataCodec::Encode(record).bytes;
    // Two member names of the same length become one damaged name: the reader names it twice.
    const std::string damaged = "Li\nst\x1bTrai";
    for (const std::string name : {"ListTrails", "PlayerName"}) {
        auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
        ASSERT_NE(at, bytes.end()) << name;
        // Overwrites in place, ten bytes for ten: a name of another length would shift what
        // follows, and the reader could stop at a different error before it compares the names.
        std::copy(damaged.begin(), damaged.end(), at);
    }
    engine::nrbf::test::WriteBytes(_folder / "damaged.bin", bytes);
    // The doubled backslash puts the JSON escape \n in the file; the real newline appears in the
    // key only once the JSON is parsed.
    WriteText(_folder / "field.json", "{\"Co\\nin\": 1}");
    // One case for each source of echoed text: a member name in a save, a key in the JSON and the
    // file name on the command line. The last file is never created, so its name comes back in the
    // refusal.
    const struct {
        std::vector<std::string> args;
        std::string escaped;
    } cases[] = {
        {{"show", Path("damaged.bin")}, "names member Li\\nst\\x1BTrai twice"},
        {{"write", Path("field.json"), Path("out.bin")}, "Co\\nin"},
        {{"show", Path("new\nline.bin")}, "new\\nline.bin"},
    };
    for (const auto& c : cases) {
        Outcome outcome = RunSave(c.args);
        EXPECT_EQ(outcome.code, 1) << outcome.err;
        EXPECT_NE(outcome.err.find(c.escaped), std::string::npos) << "got \"" << outcome.err << "\"";
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        // The escape byte must be gone from the raw text; finding its printed form \x1B above
        // would not rule out a second, unescaped copy.
        EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << outcome.err;
    }
}

}  // namespace
