#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessSession.h"
#include "app/ShopSession.h"
#include "game/manager/GameSetting.h"
#include "game/ui/SkinUI.h"
#include "game/ui/StartUI.h"
#include "game/ui/TransitionUI.h"
#include "game/ui/TutorialUI.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using Upright::GameSetting;
using Upright::HeadlessSession;
using Upright::ShopSession;
using Upright::TutorialUI;

// A player of the first levels: each move starts once the bottle has stood a moment (the first once
// it has dropped onto its block under the start screen), with one tap, or two when the move's
// number of frames parts them (a double jump).
class FirstLevelsPlayer {
  public:
    static constexpr int kStandFrames = 12;
    static constexpr uint64_t kFirstTap = 50;

    FirstLevelsPlayer(const Upright::BottleController& bottle, std::vector<int> moves)
        : _bottle(bottle), _moves(std::move(moves)) {}

    bool operator()(uint64_t frame) {
        if (_secondAt == frame)
            return true;
        _standing = _bottle.IsGround() ? _standing + 1 : 0;
        const bool ready = _next == 0 ? frame >= kFirstTap : _standing >= kStandFrames;
        if (_next >= _moves.size() || !ready)
            return false;
        if (_moves[_next] > 0)
            _secondAt = frame + uint64_t(_moves[_next]);
        ++_next;
        _standing = 0;
        return true;
    }

  private:
    const Upright::BottleController& _bottle;
    std::vector<int> _moves;
    size_t _next = 0;
    int _standing = 0;
    uint64_t _secondAt = 0;
};

struct Settings {
    int step;
    bool completed;
    bool doubleJumpCompleted;
    bool operator==(const Settings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Settings& s) {
    return out << "step " << s.step << (s.completed ? ", completed" : "")
               << (s.doubleJumpCompleted ? ", double jump completed" : "");
}

Settings Now() {
    return {GameSetting::TutorialStep(), GameSetting::TutorialCompleted(), GameSetting::TutorialDoubleJumpCompleted()};
}

struct Walk : Upright::Testing::GameplayFixture {
    Walk() : session(harness, out) {}
    // Plays the level on show with these moves and goes on to the next one's start screen.
    bool Win(std::vector<int> moves) {
        FirstLevelsPlayer player(*bottle, std::move(moves));
        return session.Play(std::ref(player), 900) == HeadlessSession::Outcome::Win && session.Continue(900);
    }
    TutorialUI* Tutorial() { return Shown<TutorialUI>(); }
    std::string ShownItem() {
        TutorialUI* screen = Tutorial();
        return screen && screen->ShownItem() ? screen->ShownItem()->Owner().Name() : "";
    }
    std::ostringstream out;
    HeadlessSession session;
};

// From a fresh install to the fourth level's start screen, the way a player goes: every tap through
// the input module and the UI's hit test, the tutorial's own controls pressed where they are. Ends
// with the pointer to the shop up.
void WalkToTheShopPointer(Walk& f) {
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.session.Ready());
    ASSERT_TRUE(f.harness.RunUntil([&] { return f.session.StartScreenUp(); }, 600));
    EXPECT_EQ(Now(), (Settings{0, false, false}));
    EXPECT_EQ(f.ShownItem(), "Step0") << "the first-jump hint";

    ASSERT_TRUE(f.Win({20})) << f.out.str();
    EXPECT_EQ(Now(), (Settings{1, false, false})) << "winning the first level";
    EXPECT_EQ(f.Tutorial(), nullptr);

    ASSERT_TRUE(f.Win({0, 20})) << f.out.str();
    EXPECT_EQ(Now(), (Settings{1, false, false}));

    // The third level teaches the double jump: the game stops with the bottle over the gap, the
    // session taps it, and the lesson's jump is the double jump. Its win pays the tutorial's coins.
    const int coins = f.Save().GameData().Coin;
    FirstLevelsPlayer player(*f.bottle, {0, 0, 0});
    bool stopped = false;
    f.session.SetFrameObserver([&](uint64_t) {
        TutorialUI* tutorial = f.Tutorial();
        stopped = stopped || (tutorial && tutorial->IsDoubleJumpShown() &&
                              f.harness.GetWorld().GetTime().TimeScale() == 0.0);
        return true;
    });
    ASSERT_EQ(f.session.Play(std::ref(player), 900), HeadlessSession::Outcome::Win) << f.out.str();
    f.session.SetFrameObserver({});
    EXPECT_TRUE(stopped) << "the lesson held the game";
    EXPECT_EQ(f.harness.GetWorld().GetTime().TimeScale(), 1.0);
    EXPECT_EQ(Now(), (Settings{1, false, true}));
    ASSERT_TRUE(f.session.Continue(900)) << f.out.str();
    EXPECT_NE(f.out.str().find("tutorial answered"), std::string::npos) << "the coin reward's claim";
    EXPECT_EQ(Now(), (Settings{2, false, true}));
    EXPECT_GE(f.Save().GameData().Coin, coins + 1000);

    // The fourth level points at the shop: only the shop button takes a tap.
    EXPECT_EQ(f.ShownItem(), "Step2");
    f.harness.AdvanceSeconds(0.5);
    f.Tap();
    f.harness.StepFrames(2);
    EXPECT_TRUE(f.session.StartScreenUp()) << "a tap beside the hole is the overlay's";
}

// The whole tutorial: the double jump, the coins, a random unlock and free coins in the shop on the
// fourth level, the trails and their free trial on the sixth.
TEST(TutorialWalk, AFreshInstallIsWalkedThroughTheWholeTutorialOfTheFirstSixLevels) {
    Walk f;
    WalkToTheShopPointer(f);
    if (HasFatalFailure())
        return;
    ShopSession shop(f.harness, f.out);
    ASSERT_TRUE(shop.Open()) << f.out.str();
    EXPECT_EQ(Now(), (Settings{3, false, true})) << "the shop button";
    EXPECT_EQ(f.ShownItem(), "Step3") << "the random unlock";
    ASSERT_GE(shop.RandomUnlock(), 0) << f.out.str();
    EXPECT_EQ(Now(), (Settings{4, false, true}));
    EXPECT_EQ(f.ShownItem(), "Step4") << "after the unlock, the free coins";
    ASSERT_TRUE(shop.FreeCoins()) << f.out.str();
    EXPECT_EQ(Now(), (Settings{5, false, true}));
    EXPECT_EQ(f.Tutorial(), nullptr);
    ASSERT_TRUE(shop.Close()) << f.out.str();

    ASSERT_TRUE(f.Win({0, 24, 0, 20})) << f.out.str();
    EXPECT_EQ(f.Tutorial(), nullptr) << "the fifth level has no step";
    ASSERT_TRUE(f.Win({0, 20})) << f.out.str();

    // The sixth level points at the shop again, for the trails.
    EXPECT_EQ(f.Save().GameData().Level, 5);
    EXPECT_EQ(f.ShownItem(), "Step5");
    EXPECT_EQ(Now(), (Settings{5, false, true}));
    ASSERT_TRUE(f.harness.RunUntil([&] { return f.Shown<Upright::TransitionUI>() == nullptr; }, 120))
        << "the curtain opens on the level";
    ASSERT_TRUE(shop.Open()) << f.out.str();
    EXPECT_EQ(Now(), (Settings{6, false, true}));
    EXPECT_EQ(f.ShownItem(), "Step6") << "the trail tab";
    ASSERT_TRUE(shop.ShowTab(false)) << f.out.str();
    EXPECT_EQ(Now(), (Settings{7, false, true}));
    EXPECT_EQ(f.ShownItem(), "Step7") << "the trial trail";
    Upright::SkinUI* skins = shop.Shop();
    ASSERT_NE(skins, nullptr);
    ASSERT_TRUE(shop.PressCell(skins->TryTrailID())) << f.out.str();
    EXPECT_EQ(Now(), (Settings{8, true, true})) << "the tutorial is over";
    EXPECT_EQ(f.Tutorial(), nullptr);
    EXPECT_TRUE(skins->IsTryTrail());
    ASSERT_TRUE(shop.Close()) << f.out.str();

    ASSERT_TRUE(f.Win({24, 0})) << f.out.str();
    EXPECT_EQ(Now(), (Settings{8, true, true}));
    EXPECT_EQ(f.Tutorial(), nullptr);
}

}  // namespace
