#include <gtest/gtest.h>

#include <vector>

#include "app/StartScreenStandIn.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using Upright::GameState;
using Upright::StartScreenStandIn;

TEST(StartScreenStandIn, OpensOnAFreshReadyAndTheFirstTapJumps) {
    Upright::Testing::GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    StartScreenStandIn start(f.harness);
    ASSERT_TRUE(start.Ready());
    std::vector<GameState> seen;
    start.SetStateObserver([&](GameState state) { seen.push_back(state); });

    ASSERT_TRUE(f.RunUntilState(GameState::Ready));
    EXPECT_FALSE(start.StartOnTap()) << "before the start screen the tap belongs to the game";
    start.BeforeFrame();
    EXPECT_EQ(f.game->GetGameState(), GameState::Start);
    start.BeforeFrame();  // nothing new: the screen opens once per Ready
    EXPECT_EQ(seen, (std::vector<GameState>{GameState::Ready, GameState::Start}));

    const float restingY = f.bottle->GetTransform().Position().y;
    EXPECT_TRUE(start.StartOnTap());
    EXPECT_EQ(f.game->GetGameState(), GameState::Play);
    f.harness.StepFrames(10);
    EXPECT_GT(f.bottle->GetTransform().Position().y, restingY + 0.1f) << "the first jump";
    EXPECT_FALSE(start.StartOnTap()) << "in play the tap is the bottle's";
}

TEST(StartScreenStandIn, ARevivePlaysOnWithoutTheStartScreen) {
    Upright::Testing::GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    StartScreenStandIn start(f.harness);
    ASSERT_TRUE(f.RunUntilState(GameState::Ready));
    start.BeforeFrame();
    ASSERT_TRUE(start.StartOnTap());
    f.harness.StepFrames(30);

    f.harness.GetWorld().Service<engine::Input>().PressKey(engine::Key::Space);
    f.harness.StepFrames(1);
    ASSERT_TRUE(f.game->IsRevived());
    start.BeforeFrame();
    EXPECT_EQ(f.game->GetGameState(), GameState::Play);
}

}  // namespace
