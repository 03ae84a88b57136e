/*
 * Feeds argument lists straight to CommandLine::Parse and checks the options or the error that
 * comes back, without starting the game. The accepting tests assert Ok first, printing the
 * parser's error, because the options mean little after a failed parse. Together they fix which
 * options combine, what the defaults are, and when a window run uses the fixed clock. The last
 * test is a table of refused inputs, each matched against part of its message.
 */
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
    // Options alone leave the command empty; only a plain word such as "save" starts one.
    EXPECT_TRUE(r.options.command.empty());
}

// No arguments at all is a valid run, and seedGiven separates a seed that was typed from one that
// was left out.
TEST(CommandLine, DefaultsAndCommands) {
    auto plain = CommandLine::Parse({});
    ASSERT_TRUE(plain.Ok());
    EXPECT_EQ(plain.options.frames, CommandLine::kDefaultFrames);
    EXPECT_FALSE(plain.options.seedGiven);

    // The first plain word ends option parsing. Here --data-dir=x is read as an option, while the
    // --frames after "save" goes to the command untouched and is not refused for its missing
    // value.
    auto save = CommandLine::Parse({"--data-dir=x", "save", "show", "--frames"});
    ASSERT_TRUE(save.Ok()) << save.error;
    EXPECT_EQ(save.options.command, (std::vector<std::string>{"save", "show", "--frames"}));
}

TEST(CommandLine, ReadsAScriptedAttempt) {
    // --level is accepted here because taps are given and there is no --data-dir; the table of
    // refused inputs holds both opposite cases.
    auto r = CommandLine::Parse({"--taps", "40,95,130", "--level", "3", "--record", "run.replay"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(r.options.scripted);
    EXPECT_EQ(r.options.taps, (std::vector<uint64_t>{40, 95, 130}));
    EXPECT_EQ(r.options.level, 3);
    EXPECT_EQ(r.options.recordFile, "run.replay");

    auto replay = CommandLine::Parse({"--headless", "--replay", "run.replay"});
    ASSERT_TRUE(replay.Ok()) << replay.error;
    EXPECT_EQ(replay.options.replayFile, "run.replay");

    // --write-replays is no option of the parser's own here: coming after "levels", it is kept as
    // a word of the command.
    auto levels = CommandLine::Parse({"levels", "check", "--write-replays", "out"});
    ASSERT_TRUE(levels.Ok()) << levels.error;
    EXPECT_EQ(levels.options.command,
              (std::vector<std::string>{"levels", "check", "--write-replays", "out"}));
}

// A screenshot value splits at its first colon, so "5:dir/b:c.png" is frame 5 and file
// "dir/b:c.png". Frame 0 is allowed, and the pictures keep the order given: 30, 5, 0.
TEST(CommandLine, ReadsTheWindowOptions) {
    auto r = CommandLine::Parse({"--size", "360x640", "--fullscreen", "--screenshot", "30:a.png",
                                 "--screenshot", "5:dir/b:c.png", "--screenshot", "0:boot.png", "--taps", "30",
                                 "--level", "2"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.width, 360);
    EXPECT_EQ(r.options.height, 640);
    EXPECT_TRUE(r.options.fullscreen);
    // Taps alone play headless, but together with a screenshot they play in a window.
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.screenshots,
              (std::vector<CommandLine::Screenshot>{{30, "a.png"}, {5, "dir/b:c.png"}, {0, "boot.png"}}));
    // Pictures, benchmarks and taps played with --window use the fixed clock, so that an event
    // lands on the same frame in each run.
    EXPECT_TRUE(r.options.FixedClockWindow());
    EXPECT_EQ(r.options.level, 2);

    auto bench = CommandLine::Parse({"--bench-frames", "600", "--map", "levels/level_23"});
    ASSERT_TRUE(bench.Ok()) << bench.error;
    EXPECT_EQ(bench.options.benchFrames, 600u);
    EXPECT_EQ(bench.options.mapKey, "levels/level_23");
    EXPECT_TRUE(bench.options.FixedClockWindow());

    // --window moves scripted taps from a headless run into the window, and --data-dir is accepted
    // beside it. The same taps without --window give no fixed-clock window.
    auto inWindow = CommandLine::Parse({"--taps", "151,231", "--window", "--data-dir", "d"});
    ASSERT_TRUE(inWindow.Ok()) << inWindow.error;
    EXPECT_TRUE(inWindow.options.FixedClockWindow()) << "scripted taps land on their frames";
    EXPECT_FALSE(CommandLine::Parse({"--taps", "151,231"}).options.FixedClockWindow()) << "headless";

    // A frame limit by itself does not turn on the fixed clock, and the size stays at the default
    // 720 by 1280.
    auto plain = CommandLine::Parse({"--frames", "10"});
    ASSERT_TRUE(plain.Ok()) << plain.error;
    EXPECT_TRUE(plain.options.framesGiven);
    EXPECT_FALSE(plain.options.FixedClockWindow());
    EXPECT_EQ(plain.options.width, 720);
    EXPECT_EQ(plain.options.height, 1280);
    EXPECT_TRUE(CommandLine::Parse({"--headless"}).options.headless);
}

TEST(CommandLine, ReadsTheStandInOptionsWithAWindowOrHeadless) {
    auto r = CommandLine::Parse({"--ads-no-fill", "--ads-fail", "--slow-network", "--offline",
                                 "--remote-config", "values.json", "--consent-required", "--consent-fail",
                                 "--consent-no-answer"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(r.options.standIns.adsNoFill);
    EXPECT_TRUE(r.options.standIns.adsFail);
    EXPECT_TRUE(r.options.standIns.slowNetwork);
    EXPECT_TRUE(r.options.standIns.offline);
    EXPECT_EQ(r.options.standIns.remoteConfigFile, "values.json");
    EXPECT_TRUE(r.options.standIns.consentRequired);
    EXPECT_TRUE(r.options.standIns.consentFails);
    EXPECT_TRUE(r.options.standIns.consentNoAnswer);

    auto headless = CommandLine::Parse({"--headless", "--taps", "30", "--offline"});
    ASSERT_TRUE(headless.Ok()) << headless.error;
    EXPECT_TRUE(headless.options.standIns.offline);
    EXPECT_FALSE(headless.options.standIns.adsNoFill);
    EXPECT_FALSE(headless.options.standIns.consentRequired);
    EXPECT_FALSE(headless.options.standIns.consentNoAnswer);
    // An option added to this list must also appear in the usage text, or the test names it as
    // missing.
    for (const char* option : {"--ads-no-fill", "--ads-fail", "--slow-network", "--offline",
                               "--remote-config", "--consent-required", "--consent-fail",
                               "--consent-no-answer"})
        EXPECT_NE(std::string(CommandLine::Usage()).find(option), std::string::npos) << option;
}

TEST(CommandLine, RejectsBadInputWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        // Part of the expected message, searched for at any position, so wording around it can
        // change without breaking the case.
        std::string error;
    };
    // The cases cover missing values, malformed values and options that clash. "10,,20" and "5,"
    // fail on an empty item, and tap frame 0 is refused although screenshot frame 0 is accepted.
    // For recordings the limit is 216000 frames, so 216001 is the first refused. --level needs
    // taps, and even with them it is refused beside --data-dir.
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
        {{"--remote-config"}, "--remote-config needs a value"},
        {{"--replay", "f", "--taps", "5"}, "--replay takes its taps, seed and level from the file"},
        {{"--replay", "f", "--seed", "5"}, "--replay takes its taps"},
        {{"--size", "720"}, "--size needs a width and a height"},
        {{"--size", "0x1280"}, "--size needs a width and a height"},
        {{"--size", "720x-5"}, "--size needs a width and a height"},
        {{"--screenshot", "30"}, "--screenshot needs a frame from 0 and a file"},
        {{"--screenshot", "x:a.png"}, "--screenshot needs a frame from 0 and a file"},
        {{"--screenshot", "3:"}, "--screenshot needs a frame from 0 and a file"},
        {{"--bench-frames", "0"}, "--bench-frames needs a number of frames from 1"},
        {{"--headless", "--screenshot", "3:a.png"}, "draw in a window: drop --headless"},
        {{"--bench-frames", "9", "--screenshot", "3:a.png"}, "do not go together"},
        {{"--screenshot", "3:a.png", "--level", "1", "--data-dir", "d"}, "--level plays a scripted attempt"},
        {{"--taps", "5", "--record", "f", "--screenshot", "3:a.png"}, "--record writes a headless attempt"},
        {{"--replay", "f", "--screenshot", "3:a.png"}, "--replay plays headless"},
        {{"--window"}, "--window plays scripted taps in the window: give --taps"},
        {{"--taps", "5", "--window", "--headless"}, "draw in a window: drop --headless"},
        {{"--taps", "5", "--window", "--record", "f"}, "--record writes a headless attempt"},
        {{"--taps", "5", "--frames", "216001", "--record", "f"}, "--record writes replays of at most 216000"},
        {{"--map", "levels/level_01"}, "--map plays a map in a picture or benchmark run"},
        {{"--map", "m", "--screenshot", "3:a.png", "--data-dir", "d"}, "--map plays a map in a picture"},
    };
    for (const Case& c : cases) {
        auto r = CommandLine::Parse(c.args);
        EXPECT_FALSE(r.Ok());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        // The message must fit on one line, so a line break anywhere in it fails the case.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
