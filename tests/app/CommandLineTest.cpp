#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using Upright::CommandLine;

TEST(CommandLine, ReadsEveryOption) {
    auto r = CommandLine::Parse(
        {"--headless", "--frames", "30", "--seed", "7", "--data-dir", "d", "--content", "c"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_TRUE(r.options.seedGiven);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.contentDir, "c");
    EXPECT_TRUE(r.options.command.empty());
}

TEST(CommandLine, DefaultsAndCommands) {
    auto plain = CommandLine::Parse({});
    ASSERT_TRUE(plain.Ok());
    EXPECT_EQ(plain.options.frames, CommandLine::kDefaultFrames);
    EXPECT_FALSE(plain.options.seedGiven);

    auto save = CommandLine::Parse({"--data-dir=x", "save", "show", "--frames"});
    ASSERT_TRUE(save.Ok()) << save.error;
    EXPECT_EQ(save.options.command, (std::vector<std::string>{"save", "show", "--frames"}));
}

TEST(CommandLine, ReadsAScriptedAttempt) {
    auto r = CommandLine::Parse({"--taps", "40,95,130", "--level", "3", "--record", "run.replay"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(r.options.scripted);
    EXPECT_EQ(r.options.taps, (std::vector<uint64_t>{40, 95, 130}));
    EXPECT_EQ(r.options.level, 3);
    EXPECT_EQ(r.options.recordFile, "run.replay");

    auto replay = CommandLine::Parse({"--headless", "--replay", "run.replay"});
    ASSERT_TRUE(replay.Ok()) << replay.error;
    EXPECT_EQ(replay.options.replayFile, "run.replay");

    auto levels = CommandLine::Parse({"levels", "check", "--write-replays", "out"});
    ASSERT_TRUE(levels.Ok()) << levels.error;
    EXPECT_EQ(levels.options.command,
              (std::vector<std::string>{"levels", "check", "--write-replays", "out"}));
}

TEST(CommandLine, RejectsBadInputWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "--frames needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a non-negative"},
        {{"--data-dir"}, "--data-dir"},
        {{"--wat"}, "unknown argument '--wat'"},
        {{"--taps", "10,,20"}, "--taps needs frame numbers"},
        {{"--taps", "0"}, "--taps needs frame numbers"},
        {{"--taps", "5,"}, "--taps needs frame numbers"},
        {{"--level", "2"}, "--level plays a scripted attempt"},
        {{"--taps", "5", "--level", "2", "--data-dir", "d"}, "--level plays a scripted attempt"},
        {{"--record", "f"}, "--record writes a scripted attempt: give --taps"},
        {{"--replay"}, "--replay needs a value"},
        {{"--replay", "f", "--taps", "5"}, "--replay takes its taps, seed and level from the file"},
        {{"--replay", "f", "--seed", "5"}, "--replay takes its taps"},
    };
    for (const Case& c : cases) {
        auto r = CommandLine::Parse(c.args);
        EXPECT_FALSE(r.Ok());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
