#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "game/controller/MapController.h"
#include "game/ui/WinUI.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using Upright::GameState;
using Upright::Testing::GameplayFixture;

TEST(LevelCycle, FirstLevelIsWonWithTwoJumps) {
    GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilState(GameState::Ready))
        << "the saved level's map arrives and the level is laid out";
    f.game->ChangeGameState(GameState::Start);
    f.harness.StepFrames(60);  // the bottle settles on the first block
    f.StartPlaying();
    ASSERT_TRUE(f.RunUntilLanded()) << "bottle at " << f.bottle->GetTransform().Position().x;
    EXPECT_EQ(f.game->GetGameState(), GameState::Play);
    f.Tap();
    ASSERT_TRUE(f.RunUntilState(GameState::Win)) << "bottle at " << f.bottle->GetTransform().Position().x;
    EXPECT_EQ(f.announced,
              (std::vector<GameState>{GameState::Ready, GameState::Start, GameState::Play, GameState::Win}));
    f.harness.AdvanceSeconds(2.1);
    auto win = f.harness.GetWorld().FindComponents<Upright::WinUI>();
    ASSERT_EQ(win.size(), 1u);
    EXPECT_TRUE(win[0]->Owner().ActiveInHierarchy());
    EXPECT_EQ(win[0]->CointEarn(), 50) << "50 coins times the finish's multiplier 1";
}

}  // namespace
