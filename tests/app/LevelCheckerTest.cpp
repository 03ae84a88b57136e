#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/HeadlessAttempt.h"
#include "app/LevelChecker.h"
#include "app/LevelsCommand.h"
#include "game/manager/GameSetting.h"

namespace {

using Upright::LevelChecker;

const std::filesystem::path kContent = UPRIGHT_SOURCE_DIR "/content";
const std::string kFixtures = UPRIGHT_SOURCE_DIR "/tests/app/fixtures/levels/";

struct Judgement {
    const char* file;
    bool ok;
    std::string reason;
};

void PrintTo(const Judgement& judgement, std::ostream* os) {
    *os << judgement.file;
}

// One test per map, so that ctest judges them side by side.
class JudgesEachMapWithItsReason : public testing::TestWithParam<Judgement> {};

TEST_P(JudgesEachMapWithItsReason, Map) {
    const Judgement& c = GetParam();
    const LevelChecker checker(kContent);
    const LevelChecker::Report report = checker.Check(checker.FileTarget(kFixtures + c.file));
    EXPECT_EQ(report.ok, c.ok) << report.Line();
    EXPECT_EQ(report.reason.rfind(c.reason, 0), 0u) << report.reason;
    EXPECT_EQ(report.Line().find('\n'), std::string::npos);
    EXPECT_FALSE(report.replay) << c.file << ": a map outside the content folder has no level to replay";
}

INSTANTIATE_TEST_SUITE_P(
    LevelChecker, JudgesEachMapWithItsReason,
    testing::Values(
        Judgement{"reachable.json", true, ""},
        Judgement{"finish_out_of_reach.json", false,
                  "no tap schedule reaches the finish; furthest landing: 'Block 1'"},
        // Only a tap while the bottle still drops onto its first block crosses this gap.
        Judgement{"drop_in_only.json", false,
                  "no tap schedule reaches the finish; furthest landing: 'Block 0' (the start)"},
        // A narrow finish: its distance sets how finely the double jump must be timed.
        Judgement{"wide_window.json", true, ""},
        Judgement{"narrow_window.json", false,
                  "tap 1 of the best win has a window of 67 ms, under the floor of 100 ms; furthest landing: 'Block 0'"},
        Judgement{"narrow_window_hard.json", true, ""},
        Judgement{"no_map_controller.json", false,
                  "map '" + kFixtures +
                      "no_map_controller.json' cannot be played: it is a prefab without a MapController on its "
                      "root, not a level"},
        Judgement{"end_is_no_finish.json", false,
                  "MapController 'No finish': field '_endObject' names 'Block 1', which has no FinishBonusObject"},
        Judgement{"malformed_field.json", false,
                  kFixtures + "malformed_field.json: object 'Malformed/Elements/Finish' (id \"finish\"), component "
                              "'BoxCollider', field 'size': expected an array of 3 numbers, got a string"},
        Judgement{"not_json.json", false, kFixtures + "not_json.json: malformed JSON at line 2"},
        Judgement{"absent.json", false, "'" + kFixtures + "absent.json' is not a readable file"}),
    [](const testing::TestParamInfo<Judgement>& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
        return name;
    });

// The gap of drop_in_only.json is crossed by tapping during the drop: a person, who taps once the
// bottle stands, cannot, and neither may the checker.
TEST(LevelChecker, TheDropInTapCrossesWhatAStandingBottleCannot) {
    const LevelChecker checker(kContent);
    const LevelChecker::Target target = checker.FileTarget(kFixtures + "drop_in_only.json");
    Upright::HeadlessAttempt::Setup setup;
    setup.contentRoot = target.root;
    setup.mapKey = target.key;
    std::ostringstream quiet;
    Upright::HeadlessAttempt attempt(setup, quiet);
    ASSERT_EQ(attempt.Error(), "");
    // The start screen takes taps from frame 123, after the loading screen.
    EXPECT_EQ(attempt.Session().Play({129, 156}, 600), Upright::HeadlessSession::Outcome::Win);
}

// Every tap of a win is moved earlier and later, the others keeping their offsets from the rest
// before them: the span of frames that still win is the tap's window, at least 100 ms, or 66 ms on
// a level marked hard.
struct TimingWindow {
    const char* file;
    double narrowestMs;
    bool hard;
};

void PrintTo(const TimingWindow& c, std::ostream* os) {
    *os << c.file;
}

// One test per map, so that ctest searches them side by side.
class EveryTapOfAWinHasATimingWindow : public testing::TestWithParam<TimingWindow> {};

TEST_P(EveryTapOfAWinHasATimingWindow, Map) {
    const TimingWindow& c = GetParam();
    const LevelChecker checker(kContent);
    const LevelChecker::Report report = checker.Check(checker.FileTarget(kFixtures + c.file));
    ASSERT_TRUE(report.ok) << report.Line();
    EXPECT_EQ(report.play.windows.size(), report.play.taps.size());
    EXPECT_NEAR(report.play.NarrowestWindowMs(), c.narrowestMs, 0.1) << report.Line();
    EXPECT_EQ(report.play.hard, c.hard);
    EXPECT_NE(report.Line().find("narrowest window " + std::to_string(std::lround(c.narrowestMs)) + " ms"),
              std::string::npos)
        << report.Line();
    // The first tap comes once the bottle stands on its first block, never while it drops in.
    EXPECT_GT(report.play.taps.front(), 45u) << report.Line();
}

INSTANTIATE_TEST_SUITE_P(LevelChecker, EveryTapOfAWinHasATimingWindow,
                         testing::Values(TimingWindow{"wide_window.json", 116.7, false},
                                         TimingWindow{"narrow_window_hard.json", 66.7, true}),
                         [](const testing::TestParamInfo<TimingWindow>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

// The game a replay of the checker's plays: the shipped content, the replay's level and seed.
Upright::HeadlessAttempt::Setup ReplaySetup(const Upright::Replay& replay) {
    Upright::HeadlessAttempt::Setup setup;
    setup.contentRoot = kContent;
    setup.level = replay.level;
    setup.seed = replay.seed;
    return setup;
}

TEST(LevelChecker, AShippedLevelIsWonAndItsScheduleIsAReplay) {
    const LevelChecker checker(kContent);
    const LevelChecker::Target target = checker.FileTarget((kContent / "levels/level_00.json").string());
    EXPECT_TRUE(target.inDatabase);
    EXPECT_EQ(target.level, 0);
    const LevelChecker::Report report = checker.Check(target);
    ASSERT_TRUE(report.ok) << report.Line();
    ASSERT_TRUE(report.replay);
    EXPECT_EQ(report.replay->taps, report.play.taps);
    EXPECT_EQ(report.replay->outcome, "win");
    EXPECT_EQ(report.replay->map, "");  // the level number alone selects the map

    // The replay plays the same game the search won.
    std::ostringstream quiet;
    Upright::HeadlessAttempt attempt(ReplaySetup(*report.replay), quiet);
    ASSERT_EQ(attempt.Error(), "");
    EXPECT_EQ(attempt.Session().Play(report.replay->taps, report.replay->frames),
              Upright::HeadlessSession::Outcome::Win);
    EXPECT_EQ(attempt.BottlePosition(), *report.replay->position);
}

// The checker plays as a returning player: the level that teaches the double jump is proven without
// its lesson stopping the game, and the tutorial's other steps never stand in the way.
TEST(LevelChecker, PlaysTheLessonsLevelAsAReturningPlayerWithTheTutorialBehindThem) {
    const LevelChecker checker(kContent);
    const LevelChecker::Report report = checker.Check(checker.FileTarget((kContent / "levels/level_02.json").string()));
    ASSERT_TRUE(report.ok) << report.Line();
    ASSERT_TRUE(report.replay);

    std::ostringstream quiet;
    Upright::HeadlessAttempt attempt(ReplaySetup(*report.replay), quiet);
    ASSERT_EQ(attempt.Error(), "");
    EXPECT_TRUE(Upright::GameSetting::TutorialCompleted());
    EXPECT_TRUE(Upright::GameSetting::TutorialDoubleJumpCompleted());
    EXPECT_EQ(Upright::GameSetting::TutorialStep(), 8);
    bool stopped = false;
    attempt.Session().SetFrameObserver([&](uint64_t) {
        stopped = stopped || attempt.GetHarness().GetWorld().GetTime().TimeScale() == 0.0;
        return true;
    });
    EXPECT_EQ(attempt.Session().Play(report.replay->taps, report.replay->frames),
              Upright::HeadlessSession::Outcome::Win);
    EXPECT_FALSE(stopped) << "no lesson held the game";
}

TEST(LevelsCommand, OneLinePerLevelAndTheExitCode) {
    std::ostringstream out, err;
    const int code = Upright::RunLevelsCommand(
        {"check", kFixtures + "reachable.json", kFixtures + "finish_out_of_reach.json"}, kContent, out, err);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err.str(), "");
    const std::string text = out.str();
    EXPECT_NE(text.find(kFixtures + "reachable.json: ok; 3 taps ("), std::string::npos) << text;
    EXPECT_NE(text.find(kFixtures + "finish_out_of_reach.json: FAILED: "), std::string::npos) << text;
    EXPECT_NE(text.find("s simulated; search "), std::string::npos) << text;
    EXPECT_NE(text.find("\n1 of 2 levels ok\n"), std::string::npos) << text;

    std::ostringstream noDatabase, why;
    EXPECT_EQ(Upright::RunLevelsCommand({"check"}, kFixtures, noDatabase, why), 1);
    EXPECT_EQ(why.str().rfind("upright levels check: unknown asset key 'databases/levels'", 0), 0u)
        << why.str();

    std::ostringstream none, usage;
    EXPECT_EQ(Upright::RunLevelsCommand({"check", "--write-replays"}, kContent, none, usage), 2);
    EXPECT_EQ(Upright::RunLevelsCommand({"prove"}, kContent, none, usage), 2);
    EXPECT_NE(usage.str().find("usage: upright levels check"), std::string::npos);
}

// The framing of a level at its rests, per picture size: a portrait phone and a desktop window
// frame the bottle and the block to jump to whole; a picture too narrow for them fails the level
// and says where. One test per run, so that ctest plays their searches side by side.
struct FramingCase {
    std::vector<std::string> sizes;
    int code;
    std::vector<std::string> lines;  // found in the output, in this order
};

class LevelsFramingCommand : public ::testing::TestWithParam<FramingCase> {};

TEST_P(LevelsFramingCommand, MeasuresTheRestsOfTheWinningRunPerPictureSize) {
    const FramingCase c = GetParam();
    std::vector<std::string> args{"framing"};
    for (const std::string& size : c.sizes) {
        args.push_back("--size");
        args.push_back(size);
    }
    args.push_back(kFixtures + "reachable.json");
    std::ostringstream out, err;
    EXPECT_EQ(Upright::RunLevelsCommand(args, kContent, out, err), c.code) << out.str() << err.str();
    size_t at = 0;
    for (const std::string& line : c.lines) {
        at = out.str().find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << out.str();
    }
}

// The fixture's blocks lie 3 m and 6 m apart: from the first block the one after the next is a
// double jump further on, out of a portrait picture; from the second only the finish is left.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LevelsFramingCommand,
    ::testing::Values(
        FramingCase{{},
                    0,
                    {kFixtures + "reachable.json: band of play ", "720x1280: next two whole at 1 of 2 rests (1 of the 1 where two single jumps reach the second)",
                     "least in view: bottle 100%, next object 100%, the one after ", " (rest 1 on 'Block 0')",
                     "\n1 of 1 levels framed readably\n"}},
        FramingCase{{"1080x1920", "1280x720", "240x1280"},
                    1,
                    {"; 1080x1920: next two whole at 1 of 2 rests", "; 1280x720: next two whole at 2 of 2 rests",
                     "; 240x1280: ", " NOT READABLE (", "\n0 of 1 levels framed readably\n"}}));

TEST(LevelsFramingCommand, RefusesAMalformedSize) {
    for (const char* size : {"720", "720x", "0x1280", "720x1280x2", "axb"}) {
        std::ostringstream out, usage;
        EXPECT_EQ(Upright::RunLevelsCommand({"framing", "--size", size}, kContent, out, usage), 2) << size;
        EXPECT_NE(usage.str().find("upright levels framing [--size WxH]"), std::string::npos) << size;
        EXPECT_EQ(out.str(), "") << size;
    }
}

// The warnings about a file go under the level's line: the loader's (an unknown key on a prefab
// instance, an unknown field) and the game's while it makes the map (a shape it does not know);
// --strict fails the level for them, also for one that only the game gives. One test per file and
// mode, so that ctest runs their searches side by side.
struct WarnedCheck {
    const char* file;
    bool strict;
};

void PrintTo(const WarnedCheck& c, std::ostream* os) {
    *os << c.file << (c.strict ? " --strict" : "");
}

class WarningsGoUnderTheLevelsLineAndStrictFailsForThem : public testing::TestWithParam<WarnedCheck> {};

TEST_P(WarningsGoUnderTheLevelsLineAndStrictFailsForThem, File) {
    const std::string warnings[] = {
        kFixtures + "warned.json: object 'Warned/Elements/Finish' (prefab \"prefabs/objects/finish\") (id \"finish\"): "
                    "unknown key \"spin\" ignored",
        kFixtures + "warned.json: object 'Warned/Elements/Block 0' (id \"block0\"), component 'BoxCollider': "
                    "unknown field 'colour' of BoxCollider ignored",
        "MeshFilter on 'Block 0': _shape 99 is not a known shape; no mesh",
    };
    const std::string file = GetParam().file;
    const bool strict = GetParam().strict;
    std::vector<std::string> args{"check", kFixtures + file};
    if (strict)
        args.insert(args.begin() + 1, "--strict");
    std::ostringstream lines, errors;
    EXPECT_EQ(Upright::RunLevelsCommand(args, kContent, lines, errors), strict ? 1 : 0) << file;
    const std::string line = kFixtures + file + (strict ? ": FAILED: the file has warnings (--strict)" : ": ok; ");
    EXPECT_EQ(lines.str().find(line), 0u) << lines.str();
    if (file == "warned.json")
        for (const std::string& warning : warnings)
            EXPECT_NE(lines.str().find("\n  warning: " + warning + "\n"), std::string::npos) << lines.str();
    else
        EXPECT_NE(lines.str().find("\n  warning: MeshFilter on 'Block 0': _shape 99 is not a known shape"),
                  std::string::npos)
            << lines.str();
}

INSTANTIATE_TEST_SUITE_P(LevelsCommand, WarningsGoUnderTheLevelsLineAndStrictFailsForThem,
                         testing::Values(WarnedCheck{"warned.json", false}, WarnedCheck{"warned.json", true},
                                         WarnedCheck{"warned_in_game.json", false},
                                         WarnedCheck{"warned_in_game.json", true}),
                         [](const testing::TestParamInfo<WarnedCheck>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name + (info.param.strict ? "Strict" : "");
                         });

}  // namespace
