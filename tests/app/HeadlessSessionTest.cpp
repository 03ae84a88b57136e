#include <gtest/gtest.h>

#include <sstream>

#include "app/HeadlessSession.h"
#include "game/controller/MapController.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using Upright::HeadlessSession;

struct Case {
    std::vector<uint64_t> taps;
    HeadlessSession::Outcome outcome;
    const char* lastLine;
};

// The loading screen is up until frame 122 (its bar's 2 s); the start screen takes taps from frame 123.
TEST(HeadlessSession, TapSchedulesWinAndLoseTheFirstLevel) {
    const Case cases[] = {
        {{151, 231}, HeadlessSession::Outcome::Win, "Win"},         // a jump to each block
        {{151, 231, 249}, HeadlessSession::Outcome::Lose, "Lose"},  // a double jump overshoots the finish
        {{151}, HeadlessSession::Outcome::None, "Play"},            // waits on the second block
        {{30, 122}, HeadlessSession::Outcome::None, "Start"},       // taps on the loading screen do nothing
    };
    for (const Case& c : cases) {
        Upright::Testing::GameplayFixture f;
        ASSERT_TRUE(f.loaded);
        std::ostringstream out;
        HeadlessSession session(f.harness, out);
        ASSERT_TRUE(session.Ready());
        EXPECT_EQ(session.Play(c.taps, 600), c.outcome) << out.str();
        const std::string text = out.str();
        EXPECT_EQ(text.find("frame 1: Start\nframe 1: Ready\nframe 122: Start\nframe 122: Ready\n"), 0u)
            << text;
        EXPECT_NE(text.rfind(std::string(": ") + c.lastLine + "\n"), std::string::npos) << text;
    }
}

// A session that starts at level 6 asks for the rating under the loading screen: the scripted player
// closes the prompt once the loading has gone (a press through the loading would reach nothing), and
// the first tap then starts the level.
TEST(HeadlessSession, APopupUnderTheLoadingIsClosedOnceTheLoadingHasGone) {
    Upright::Testing::GameplayFixture f(6);
    ASSERT_TRUE(f.loaded);
    std::ostringstream out;
    HeadlessSession session(f.harness, out);
    ASSERT_TRUE(session.Ready());
    EXPECT_EQ(session.Play(std::vector<uint64_t>{151}, 200), HeadlessSession::Outcome::None);
    const std::string text = out.str();
    const std::string closedLine = "frame 123: popup closed\n";
    const size_t closed = text.find(closedLine);
    ASSERT_NE(closed, std::string::npos) << text;
    EXPECT_EQ(text.find("popup closed", closed + closedLine.size()), std::string::npos) << "closed once\n"
                                                                                        << text;
    EXPECT_NE(text.find("frame 152: Play\n"), std::string::npos) << text;
}

TEST(HeadlessSession, SameScheduleSameRun) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        Upright::Testing::GameplayFixture f;
        std::ostringstream out;
        HeadlessSession session(f.harness, out);
        session.Play({151, 231}, 600);
        out << f.bottle->GetTransform().Position().x << ' ' << f.bottle->GetTransform().Position().y;
        if (run == 0)
            first = out.str();
        else
            EXPECT_EQ(out.str(), first);
    }
}

struct ContinueCase {
    std::vector<uint64_t> taps;
    int levelAfter;
    int coinsAfter;
    const char* mapAfter;
};

// What a player does after the result: the screen's continue button, pressed where it is on the
// screen, pays what the level earned and brings the next attempt to its start screen.
TEST(HeadlessSession, ContinuePressesTheResultScreensButtonAndReachesTheNextStartScreen) {
    const ContinueCase cases[] = {
        {{151, 231}, 1, 50, "Level 01"},      // the win's coins and the next level
        {{151, 231, 249}, 0, 0, "Level 00"},  // after a fall the same level again
    };
    for (const ContinueCase& c : cases) {
        Upright::Testing::GameplayFixture f;
        ASSERT_TRUE(f.loaded);
        std::ostringstream out;
        HeadlessSession session(f.harness, out);
        ASSERT_NE(session.Play(c.taps, 600), HeadlessSession::Outcome::None) << out.str();
        ASSERT_TRUE(session.Continue(600)) << out.str();
        EXPECT_NE(out.str().find(": continue pressed\n"), std::string::npos) << out.str();
        EXPECT_TRUE(session.StartScreenUp());
        EXPECT_EQ(f.Save().GameData().Level, c.levelAfter);
        EXPECT_EQ(f.Save().GameData().Coin, c.coinsAfter);
        EXPECT_EQ(f.session.Map()->Owner().Name(), c.mapAfter);
        const auto file = MorvaneSdk::GameTool::SaveData::SaveManager::LoadGameDataFromFile();
        EXPECT_EQ(file.Level, c.levelAfter) << "in the save file too";
        EXPECT_EQ(file.Coin, c.coinsAfter);
    }
}

}  // namespace
