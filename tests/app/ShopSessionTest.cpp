/*
 * Drives a whole shop visit without a window and follows its effects in the save, on the bottle
 * and in the session's output. The steps share one purse, so their order matters: each coin check
 * builds on what the earlier unlocks and rewards left.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/HeadlessSession.h"
#include "app/ShopSession.h"
#include "game/manager/GameSetting.h"
#include "game/ui/SkinUI.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using Upright::GameSetting;
using Upright::ShopSession;

// A scripted visit to the shop through the UI's hit test, and the level played after it.
TEST(ShopSession, OpensTheShopUnlocksAtRandomEquipsAndPlaysOn) {
    Upright::Testing::GameplayFixture f(3);
    ASSERT_TRUE(f.loaded);
    GameSetting::SetTutorialCompleted(true);
    // Step 8 with the completed flag is the state in which the tutorial walk test finds no
    // tutorial screen left.
    GameSetting::SetTutorialStep(8);
    f.Save().ChangeCoin(1200);
    std::ostringstream out;
    Upright::HeadlessSession session(f.harness, out);
    ASSERT_TRUE(f.RunUntilStartScreen());
    ShopSession shop(f.harness, out);
    ASSERT_TRUE(shop.Open()) << out.str();

    const int unlocked = shop.RandomUnlock();
    ASSERT_GT(unlocked, 0) << out.str();
    EXPECT_TRUE(f.Save().CheckSkinBuyed(unlocked));
    EXPECT_EQ(f.bottle->CurrentBodyIndex(), unlocked);
    EXPECT_EQ(f.Save().GameData().Coin, 200);
    EXPECT_EQ(shop.RandomUnlock(), -1) << "200 coins buy nothing";
    ASSERT_TRUE(shop.PressCell(0));
    EXPECT_EQ(f.bottle->CurrentBodyIndex(), 0);
    ASSERT_TRUE(shop.FreeCoins());
    // 850 more than the 200 left over, and enough to pay for the trail unlock below.
    EXPECT_EQ(f.Save().GameData().Coin, 1050);
    ASSERT_TRUE(shop.ShowTab(false));
    EXPECT_GT(shop.RandomUnlock(), 0) << out.str();
    ASSERT_TRUE(shop.Close());
    EXPECT_NE(out.str().find("shop: random unlock gave skin "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("shop: random unlock gave trail "), std::string::npos) << out.str();

    // One tap at frame 2 within 60 frames starts the level but does not finish it.
    EXPECT_EQ(session.Play({2}, 60), Upright::HeadlessSession::Outcome::None);
    EXPECT_EQ(f.game->GetGameState(), Upright::GameState::Play) << "the next tap starts the level\n" << out.str();
}

}  // namespace
