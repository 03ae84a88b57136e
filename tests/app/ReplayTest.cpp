/*
 * Checks that a replay keeps its values through its text form, that bad text is refused with its
 * source and line, and that playing a recorded run again ends the same way. The tests of the text
 * go through Parse and Text alone, without starting a game. The helper Play runs a whole game on
 * the shipped content and returns the replay with the outcome and position it observed, so that
 * one run can be recorded, written, read and compared with a second.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/HeadlessAttempt.h"
#include "app/Replay.h"
#include "app/ScratchDataFolder.h"

namespace {

using Upright::HeadlessAttempt;
using Upright::Replay;

// The values are chosen to be easy to lose: the seed is 2^64 - 1, which neither a signed integer
// nor a double can hold, and the position's floats need up to nine significant digits to come back
// exactly.
TEST(Replay, TextReadsBackAsTheSameReplay) {
    Replay replay;
    replay.seed = 18446744073709551615u;
    replay.level = 3;
    replay.frames = 420;
    replay.taps = {30, 110, 128};
    replay.map = "levels/level_03";
    replay.outcome = "lose";
    replay.position = engine::Vec3(5.998353f, 0.960853934f, -1.0e-7f);
    const Replay::Parsed parsed = Replay::Parse(replay.Text(), "r");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    // Equal texts alone would not show a value that Text itself rounds or leaves out, so the
    // position and the taps are compared directly as well.
    EXPECT_EQ(parsed.replay.Text(), replay.Text());
    EXPECT_EQ(parsed.replay.position, replay.position);  // bit for bit
    EXPECT_EQ(parsed.replay.taps, replay.taps);
}

// A comment may stand before the header line or after a value, and blank lines are skipped. A bare
// "taps" is an empty schedule, not a missing entry, while the absent "frames" falls back to its
// default and the absent "outcome" stays unset.
TEST(Replay, CommentsAndDefaults) {
    const Replay::Parsed parsed =
        Replay::Parse("# a hand-written run\nupright-replay 1\n\nseed 7  # any\nlevel 0\ntaps\n", "r");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(parsed.replay.seed, 7u);
    EXPECT_EQ(parsed.replay.frames, Replay::kDefaultFrames);
    EXPECT_TRUE(parsed.replay.taps.empty());
    EXPECT_FALSE(parsed.replay.outcome);
}

TEST(Replay, BadTextNamesTheSourceAndLine) {
    const std::string head = "upright-replay 1\nseed 1\nlevel 0\n";
    // The last two numbers lie on either side of the 64-bit limit: 18446744073709551615 can still
    // be read and is refused by the frame limit, one more cannot be read as a number at all. The
    // limit itself is 60 * 60 * 60 = 216000 frames.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "r: empty; a replay starts with 'upright-replay 1'"},
        {"upright-replay 2\n", "r: line 1: expected 'upright-replay 1' first"},
        {"upright-replay 1\nseed 1\n", "r: a replay needs 'seed', 'level' and 'taps' lines"},
        {head + "taps 30 20\n", "r: line 4: taps are frame numbers from 1 in increasing order, got '20'"},
        {head + "taps 0\n", "r: line 4: taps are frame numbers from 1"},
        {"upright-replay 1\nseed -4\n", "r: line 2: expected a whole number from 0, got '-4'"},
        {"upright-replay 1\nlevel 1 2\n", "r: line 2: 'level' takes one value"},
        {head + "speed 3\n", "r: line 4: unknown entry 'speed'"},
        {head + "outcome maybe\n", "r: line 4: outcome is win, lose or none, not 'maybe'"},
        {head + "position 1 2\n", "r: line 4: position takes three numbers: x y z"},
        {head + "position 1 2 1e99\n", "r: line 4: position takes three numbers"},
        {head + "position 1 2 nan\n", "r: line 4: position takes three numbers"},
        {"upright-replay 1\nseed 1\nlevel -1\n", "r: line 3: expected a level number from 0, got '-1'"},
        {head + "frames 216001\n", "r: line 4: frames is at most 216000 (an hour at 60 fps), got '216001'"},
        {head + "frames 18446744073709551615\n", "r: line 4: frames is at most 216000"},
        {head + "frames 18446744073709551616\n", "r: line 4: expected a whole number of frames"},
    };
    for (const auto& c : cases) {
        const Replay::Parsed parsed = Replay::Parse(c.text, "r");
        EXPECT_FALSE(parsed.Ok()) << c.text;
        // Only the start of the message is compared, so a case may leave off its end, as "taps 0"
        // does.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
    }
}

// Expects the setup to succeed with EXPECT rather than ASSERT, since gtest's ASSERT macros return
// without a value and need a void function.
Replay Play(const Replay& replay) {
    HeadlessAttempt::Setup setup;
    setup.contentRoot = UPRIGHT_SOURCE_DIR "/content";
    setup.level = replay.level;
    setup.seed = replay.seed;
    setup.mapKey = replay.map;
    std::ostringstream out;
    HeadlessAttempt attempt(setup, out);
    EXPECT_EQ(attempt.Error(), "");
    // Seed, level, frames and taps are carried over from the input; the outcome and position are
    // overwritten with what this run gave, whatever the input held.
    Replay run = replay;
    run.outcome = Upright::ToString(attempt.Session().Play(run.taps, run.frames));
    run.position = attempt.BottlePosition();
    return run;
}

TEST(Replay, ARecordedWinPlaysAgainExactly) {
    Upright::ScratchDataFolder folder;
    // With an empty path the replay below would be written to the working directory, so the test
    // stops here.
    ASSERT_FALSE(folder.Path().empty()) << folder.Error();
    Replay recorded;
    recorded.seed = 99;
    recorded.taps = {151, 231};
    recorded = Play(recorded);
    ASSERT_EQ(recorded.outcome, "win");
    ASSERT_EQ(recorded.Write(folder.Path() / "win.replay"), "");

    const Replay::Parsed read = Replay::Read(folder.Path() / "win.replay");
    ASSERT_TRUE(read.Ok()) << read.error;
    Replay again = read.replay;
    // Clears what was read from the file, so that the comparison below can only be met by values
    // from the second run.
    again.outcome.reset();
    again.position.reset();
    again = Play(again);
    EXPECT_EQ(again.outcome, recorded.outcome);
    EXPECT_EQ(again.position, recorded.position);
    // Two runs that stopped early at the same place would also be equal; this shows that the
    // bottle did travel to the finish.
    EXPECT_GT(again.position->x, 5.0f);  // on the finish, 6 m on
}

// The constructor alone decides: Play is not called, and the refusal is read from MapRefused and
// Error. The cases go from a key without a file, through files that are not levels, to a proper
// level map combined with a level number that no map may replace.
TEST(Replay, AMapThatIsNoLevelIsRefusedBeforeAnyFrameWithTheReason) {
    const struct {
        std::string map;
        int level;
        std::string reason;
    } cases[] = {
        {"levels/level_99", 0, "there is no file levels/level_99.json"},
        {"levels/../levels/level_01", 0, "it has a '..' segment"},
        {"databases/levels", 0, "is a data asset, not a prefab"},
        {"scenes/gameplay", 0, "\"root\" must be the prefab's root object entry"},
        {"prefabs/objects/finish", 0, "it is a prefab without a MapController on its root, not a level"},
        {"levels/level_01", 25, "a map can only stand in for a level below 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        HeadlessAttempt::Setup setup;
        setup.contentRoot = UPRIGHT_SOURCE_DIR "/content";
        setup.level = c.level;
        setup.mapKey = c.map;
        std::ostringstream out;
        HeadlessAttempt attempt(setup, out);
        EXPECT_TRUE(attempt.MapRefused());
        EXPECT_EQ(attempt.Error().rfind("map '" + c.map + "' cannot be played: ", 0), 0u) << attempt.Error();
        EXPECT_NE(attempt.Error().find(c.reason), std::string::npos) << attempt.Error();
    }
    // The limit of 20 applies to the level being played, not to the number in the map's key:
    // level_23 is accepted here, while level_01 was refused above for level 25.
    HeadlessAttempt::Setup level;
    level.contentRoot = UPRIGHT_SOURCE_DIR "/content";
    level.mapKey = "levels/level_23";
    std::ostringstream out;
    HeadlessAttempt attempt(level, out);
    EXPECT_EQ(attempt.Error(), "");
    EXPECT_FALSE(attempt.MapRefused());
}

// A file that cannot be found gives a message through the same error field as bad text, with the
// path in quotes and no line number.
TEST(Replay, AMissingFileIsReported) {
    const Replay::Parsed read = Replay::Read("no-such.replay");
    EXPECT_EQ(read.error, "'no-such.replay' does not exist");
}

}  // namespace
