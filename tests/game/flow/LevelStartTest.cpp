#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/ui/WinUI.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using Upright::GameState;
using Upright::WinUI;
using Upright::Testing::ScreenFixture;

struct Player : ScreenFixture {
    engine::RigidBody* Body() { return bottle->Owner().GetComponentInChildren<engine::RigidBody>(true); }
    engine::Vec3 Up() { return Body()->Rotation() * engine::Vec3(0.0f, 1.0f, 0.0f); }
};

// Level 1 won as a player wins it (the start screen's tap, a tap once the bottle stands), then the win
// screen's continue pressed `delay` seconds after the win: the bottle drops onto level 2's first block and
// must stand there upright.
engine::Vec3 UpOnTheNextLevel(double delay) {
    Player f;
    EXPECT_TRUE(f.loaded);
    if (!f.loaded || !f.RunUntilStartScreen() || !f.RunUntilAtRest()) {
        ADD_FAILURE() << "level 1 does not come to its start screen with the bottle standing";
        return engine::Vec3(0.0f);
    }
    f.TapAt({360, 640});
    EXPECT_EQ(f.game->GetGameState(), GameState::Play);
    EXPECT_TRUE(f.RunUntilLanded());
    EXPECT_TRUE(f.RunUntilAtRest());
    f.TapAt({360, 640});
    EXPECT_TRUE(f.RunUntilState(GameState::Win)) << "bottle at " << f.bottle->GetTransform().Position().x;
    f.harness.AdvanceSeconds(delay);
    WinUI* win = f.Shown<WinUI>();
    EXPECT_NE(win, nullptr) << "delay " << delay;
    if (!win || !f.Press(win->ContinueButton())) {
        ADD_FAILURE() << "no continue to press, delay " << delay;
        return engine::Vec3(0.0f);
    }
    EXPECT_TRUE(f.RunUntilStartScreen()) << "delay " << delay;
    EXPECT_EQ(f.Save().GameData().Level, 1);
    EXPECT_TRUE(f.RunUntilAtRest()) << "delay " << delay;
    return f.Up();
}

TEST(LevelStart, TheBottleStandsUprightOnTheNextLevelWhateverTheDelayAfterTheWin) {
    for (double delay : {2.1, 2.5, 2.8, 3.0, 3.3, 3.5, 4.5}) {
        const engine::Vec3 up = UpOnTheNextLevel(delay);
        EXPECT_GT(up.y, 0.99f) << "delay " << delay << " s: up is " << up.x << " " << up.y << " " << up.z;
    }
}

}  // namespace
