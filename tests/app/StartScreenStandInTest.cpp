/*
 * Checks when a tap may start the level: not under the loading, once on the start screen, and not
 * again in play. The second test revives the bottle and expects play to go on at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/StartScreenStandIn.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using Upright::GameState;
using Upright::StartScreenStandIn;

TEST(StartScreenStandIn, TheFirstTapAfterTheLoadingJumps) {
    Upright::Testing::GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    StartScreenStandIn start(f.harness);
    ASSERT_TRUE(start.Ready());
    std::vector<GameState> seen;
    start.SetStateObserver([&](GameState state) { seen.push_back(state); });

    // The game is already in the Start state here, so only the unfinished loading can make the tap
    // below be refused.
    f.game->IsLoadComleted->IsCcompleted = false;  // the loading stays up
    f.harness.StepFrames(1);
    EXPECT_EQ(f.game->GetGameState(), GameState::Start) << "the start screen under the loading";
    EXPECT_FALSE(start.StartOnTap()) << "while loading the tap does nothing";
    f.game->IsLoadComleted->IsCcompleted = true;
    ASSERT_TRUE(f.RunUntilStartScreen());
    seen.clear();

    // Taken before the tap, as the height that the bottle must beat by more than 0.1 ten frames
    // later.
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
    ASSERT_TRUE(f.RunUntilStartScreen());
    ASSERT_TRUE(start.StartOnTap());
    f.harness.StepFrames(30);

    // Space triggers the revive in this setup, and a single frame is enough for it to show.
    f.harness.GetWorld().Service<engine::Input>().PressKey(engine::Key::Space);
    f.harness.StepFrames(1);
    ASSERT_TRUE(f.game->IsRevived());
    EXPECT_EQ(f.game->GetGameState(), GameState::Play);
}

}  // namespace
