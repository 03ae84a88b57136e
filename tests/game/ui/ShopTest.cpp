/*
 * Plays through the skin shop: opening and closing, the two tabs, equipping, advert items, the
 * random unlock, free coins and the tutorial steps that run inside it. Each test sets up coins,
 * owned items and tutorial state on a Shop fixture first and opens the shop afterwards, since the
 * shop and its tutorial start from that state. Presses go through the hit test, so a press that
 * was sent can still be swallowed by a lock, an overlay or a running unlock; the tests therefore
 * check the effect as well as the press. Results are compared in several places: the shop's cells,
 * the bottle, the live save and the save file. Seeded random draws and the game clock make the
 * unlock animation exact to the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/data/SkinDatabase.h"
#include "game/manager/GameSetting.h"
#include "game/ui/PopupNofityUI.h"
#include "game/ui/SkinItemUI.h"
#include "game/ui/SkinUI.h"
#include "game/ui/StartUI.h"
#include "game/ui/TutorialUI.h"
#include "sdk/ui/BaseUI.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using MorvaneSdk::GameTool::Ads::AdsErrorCode;
using MorvaneSdk::GameTool::Ads::EditorAdsManager;
using MorvaneSdk::GameTool::SaveData::SaveManager;
using Upright::GameSetting;
using Upright::GameState;
using Upright::PopupNofityUI;
using Upright::SkinItemUI;
using Upright::SkinUI;
using Upright::StartUI;
using Upright::Testing::ScreenFixture;

constexpr double kFrame = 1.0 / 60.0;

// The shop opened from the start screen's button, as a player opens it. Level 3 shows the button;
// a finished tutorial keeps the tutorial's steps out of the way unless a test sets them.
struct Shop : ScreenFixture {
    // The settings are written after the base class has loaded the scene and before Open, so the
    // shop meets the wanted tutorial state. When loading failed they are left alone, and the tests
    // stop on loaded.
    explicit Shop(int level = 3, bool tutorialCompleted = true, int step = 8) : ScreenFixture(level) {
        if (!loaded)
            return;
        GameSetting::SetTutorialCompleted(tutorialCompleted);
        GameSetting::SetTutorialStep(step);
    }
    // The shop's controls are pressed as a player presses them while the tutorial points at one.
    bool Press(const engine::Button* button) {
        WaitForTutorialPointer();
        // This hides the base version and does not override it: helpers in the base such as
        // ClosePopup still press without waiting for the pointer. The qualified name keeps the
        // call from recursing.
        return ScreenFixture::Press(button);
    }
    // Null means that the start screen did not come up, that its shop button could not be pressed,
    // or that the shop did not appear. Tests also call it to reopen the shop after closing it.
    SkinUI* Open() {
        if (!RunUntilStartScreen())
            return nullptr;
        StartUI* start = Shown<StartUI>();
        if (!start || !Press(start->SkinButton()))
            return nullptr;
        return Shown<SkinUI>();
    }
    // Owns every coin item of the list except those given.
    void OwnCoinItemsBut(bool skins, std::set<int> keep) {
        // Every index outside keep goes to the setter, advert items included, as the loop does not
        // look at how an item is paid for. A null list owns nothing.
        const auto& list = skins ? Save().GameData().ListSkins : Save().GameData().ListTrails;
        for (size_t id = 0; list && id < list->size(); ++id)
            if (!keep.count(static_cast<int>(id))) {
                if (skins)
                    Save().SetSkinBuyed(static_cast<int>(id), true);
                else
                    Save().SetTrailBuyed(static_cast<int>(id), true);
            }
    }
    // The id is an index into the tab on show, so the right tab has to be selected first. True
    // says that the touch was sent, not that the item was equipped: a locked coin skin gives true
    // as well. An index out of range, an empty cell or a button without a screen rectangle gives
    // false.
    bool PressCell(const SkinUI& shop, int id) {
        const auto& cells = shop.ActiveItems();
        return id >= 0 && static_cast<size_t>(id) < cells.size() && cells[static_cast<size_t>(id)] &&
               Press(cells[static_cast<size_t>(id)]->ItemButton());
    }
    // A set, because two cells can carry the marker at once while the random unlock blinks, and
    // none can carry it between blinks.
    std::set<int> Marked(const SkinUI& shop) {
        std::set<int> marked;
        for (const auto& cell : shop.ActiveItems())
            if (cell && cell->IsSelected())
                marked.insert(cell->ID());
        return marked;
    }
    bool ShownOnScreen(const engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }
    // The names of the scene's virtual cameras that are switched on.
    std::set<std::string> LiveCameras() {
        std::set<std::string> names;
        for (const engine::VirtualCamera* camera : harness.GetWorld().FindComponents<engine::VirtualCamera>())
            if (camera->Owner().ActiveInHierarchy())
                names.insert(camera->Owner().Name());
        return names;
    }
    // The advert popup of that name was asked for; when it is on show, it is closed again so that
    // the shop under it takes touches.
    bool PopupAskedFor(const std::string& name) {
        // An active popup is closed through its own handler, and the result says whether it really
        // went away. Without one, the log line that no screen serves the name counts as the
        // request.
        for (auto* popup : harness.GetWorld().FindComponents<MorvaneSdk::UI::BaseUI>())
            if (popup->Owner().ActiveInHierarchy() && popup->Owner().Name() == name) {
                popup->OnCloseUI();
                return !popup->Owner().ActiveInHierarchy();
            }
        return Asked(name);
    }
    // A touch at the button's centre reaches the button first, not a screen drawn over it.
    bool Reachable(const engine::Button* button) {
        auto& ui = harness.GetWorld().Service<engine::UiSystem>();
        const auto rect = button ? ui.ScreenRect(button->Owner()) : std::nullopt;
        if (!rect)
            return false;
        const std::vector<engine::UiHit> hits = ui.HitTest(rect->Center());
        // The hit may be a child of the button, such as its label or icon, so the walk goes up
        // through the parents until it meets the button. Only the front hit counts: anything else
        // lying over the centre makes the button unreachable.
        for (const engine::SceneObject* o = hits.empty() ? nullptr : hits.front().object; o; o = o->Parent())
            if (o == &button->Owner())
                return true;
        return false;
    }
    // Game time and not wall time, so that a duration depends on the stepped frames alone.
    double Now() { return harness.GetWorld().GetTime().GameTime(); }
    // The record as the save file holds it.
    MorvaneSdk::GameTool::SaveData::GameData SavedFile() { return SaveManager::LoadGameDataFromFile(); }
};

TEST(SkinShop, OpensFromTheStartScreenWithACellPerItemAndTheBottleCloseUp) {
    Shop f;
    ASSERT_TRUE(f.loaded);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    const auto& skins = f.Save().GameData().ListSkins;
    const auto& trails = f.Save().GameData().ListTrails;
    ASSERT_TRUE(skins && trails);
    EXPECT_EQ(shop->SkinItems().size(), skins->size());
    EXPECT_EQ(shop->TrailItems().size(), trails->size());
    EXPECT_TRUE(shop->IsTabSkinSelected());
    EXPECT_EQ(f.Marked(*shop), std::set<int>{0}) << "the equipped skin carries the marker";
    EXPECT_EQ(f.LiveCameras(), std::set<std::string>{"ShopCamera"}) << "the bottle close up";
    EXPECT_TRUE(f.Shown<StartUI>()->IsShowSkinUI());
    EXPECT_EQ(f.game->GetGameState(), GameState::Start);
    // The same body is looked at again after closing, which shows that the freeze belongs to the
    // preview and is taken back.
    auto* body = f.bottle->BottleRig();
    // The mask picks out the X flag, so other constraints on the body do not affect the check.
    EXPECT_TRUE((body->Constraints() & engine::RigidBodyConstraints::FreezePositionX) != engine::RigidBodyConstraints::None) << "x frozen for the preview";

    f.harness.StepFrames(30);
    ASSERT_TRUE(f.Press(shop->CloseButton()));
    EXPECT_EQ(f.Shown<SkinUI>(), nullptr);
    EXPECT_FALSE(f.Shown<StartUI>()->IsShowSkinUI());
    EXPECT_EQ(f.LiveCameras(), std::set<std::string>{"PlayCamera"});
    EXPECT_FALSE((body->Constraints() & engine::RigidBodyConstraints::FreezePositionX) != engine::RigidBodyConstraints::None);
    EXPECT_EQ(f.game->GetGameState(), GameState::Start) << "closing is no tap that starts";
}

// Every cell looks as its item stands: owned light, locked under a padlock, a locked advert item with
// the adverts it still needs.
TEST(SkinShop, EachCellShowsItsItemOwnedLockedOrWithTheAdvertsLeft) {
    Shop f;
    ASSERT_TRUE(f.loaded);
    // Written before opening so that the cells differ: one skin owned, one skin with 2 adverts
    // counted and one trail with 4.
    f.Save().SetSkinBuyed(2, true);
    f.Save().SetSkinCountWatchedAds(7, 2);
    f.Save().SetTrailCountWatchedAds(5, 4);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    auto database = f.harness.Cache().Load<Upright::SkinDatabase>("databases/skins").Value();
    ASSERT_TRUE(database);
    for (const bool skins : {true, false}) {
        SCOPED_TRACE(skins ? "skin tab" : "trail tab");
        ASSERT_TRUE(f.Press(skins ? shop->SkinTabButton() : shop->TrailTabButton()));
        const auto& datas = skins ? database->ListSKinDatas : database->ListTrailDatas;
        const auto& cells = shop->ActiveItems();
        // Cells and database entries share their index, so the sizes must match before datas[id]
        // can be read below.
        ASSERT_EQ(cells.size(), datas.size());
        for (size_t id = 0; id < cells.size(); ++id) {
            SCOPED_TRACE("item " + std::to_string(id));
            const SkinItemUI& cell = *cells[id];
            const int i = static_cast<int>(id);
            const bool owned = skins ? f.Save().CheckSkinBuyed(i) : f.Save().CheckTrailBuyed(i);
            EXPECT_EQ(cell.IsShownOwned(), owned);
            EXPECT_EQ(cell.IsShownLocked(), !owned);
            // The badge needs both conditions: an owned advert item loses it, and a locked coin
            // item has none to begin with.
            EXPECT_EQ(cell.IsAdsBadgeShown(), !owned && datas[id].IsBuyAds);
            if (!owned && datas[id].IsBuyAds) {
                const int watched = skins ? f.Save().GetSkinCountWatchedAds(i) : f.Save().GetTrailCountWatchedAds(i);
                EXPECT_EQ(cell.AdsCountText()->GetText(), "x" + std::to_string(datas[id].Cost - watched));
            }
        }
    }
    // The loop works out its labels from the database; these two literals also pin the result
    // itself, 5 - 2 = 3 and 5 - 4 = 1.
    EXPECT_EQ(shop->SkinItems()[7]->AdsCountText()->GetText(), "x3") << "5 adverts, 2 watched";
    EXPECT_EQ(shop->TrailItems()[5]->AdsCountText()->GetText(), "x1") << "5 adverts, 4 watched";
}

TEST(SkinShop, TabsSwitchTheGridAndTheTrailAndTheShopReopensOnTheLastTab) {
    Shop f;
    ASSERT_TRUE(f.loaded);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(f.ShownOnScreen(shop->TabTrailLock())) << "the tutorial has shown the trails";
    // Held by reference through closing and reopening, so all the checks below look at the same
    // object.
    const engine::SceneObject& trailHolder = *f.bottle->TrailHolder();
    EXPECT_FALSE(trailHolder.ActiveSelf()) << "no trail while skins are chosen";
    ASSERT_TRUE(f.Press(shop->TrailTabButton()));
    EXPECT_FALSE(shop->IsTabSkinSelected());
    EXPECT_TRUE(trailHolder.ActiveSelf());
    EXPECT_TRUE(f.ShownOnScreen(&shop->TrailItems().front()->Owner()));
    EXPECT_FALSE(f.ShownOnScreen(&shop->SkinItems().front()->Owner()));
    EXPECT_EQ(f.Marked(*shop), std::set<int>{0});

    // Closed with the trail tab selected, which is what the reopened shop has to remember.
    ASSERT_TRUE(f.Press(shop->CloseButton()));
    EXPECT_TRUE(trailHolder.ActiveSelf()) << "closing always shows the trail";
    shop = f.Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->IsTabSkinSelected()) << "reopens on the trail tab";
    ASSERT_TRUE(f.Press(shop->SkinTabButton()));
    EXPECT_TRUE(shop->IsTabSkinSelected());
    EXPECT_FALSE(trailHolder.ActiveSelf());
}

// The main screen stays over every screen: the shop's controls must lie clear of its coin total and
// settings button.
TEST(SkinShop, EveryControlIsTheFirstThingATouchOnItReaches) {
    Shop f;
    ASSERT_TRUE(f.loaded);
    // One coin short of the price, so the loop below meets the greyed random button. The other one
    // is checked at the end.
    f.Save().ChangeCoin(999);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    // The grid scrolls, so some cells may lie outside the visible part. One cell that takes its
    // own touch is enough.
    const auto cellsReachable = [&] {
        for (const auto& cell : shop->ActiveItems())
            if (f.ShownOnScreen(&cell->Owner()) && f.Reachable(cell->ItemButton()))
                return true;
        return false;
    };
    for (const bool skins : {true, false}) {
        SCOPED_TRACE(skins ? "skin tab" : "trail tab");
        // Pressed even when the tab is already selected, so both rounds run the same way.
        ASSERT_TRUE(f.Press(skins ? shop->SkinTabButton() : shop->TrailTabButton()));
        EXPECT_TRUE(f.Reachable(shop->CloseButton()));
        EXPECT_TRUE(f.Reachable(shop->SkinTabButton()));
        EXPECT_TRUE(f.Reachable(shop->TrailTabButton()));
        EXPECT_TRUE(f.Reachable(shop->RandomDisableButton()));
        EXPECT_TRUE(f.Reachable(shop->AdsRewardButton()));
        EXPECT_TRUE(cellsReachable());
        const auto& cells = shop->ActiveItems();
        EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [&](const auto& cell) {
            return cell->IsAdsBadgeShown() && f.Reachable(cell->AdsButton());
        })) << "an advert item's badge";
    }
    // Reaching 1000 swaps the greyed button for the live one straight away: no frame is stepped
    // before the check.
    f.Save().ChangeCoin(1000);
    EXPECT_TRUE(f.Reachable(shop->RandomEnableButton()));
}

TEST(SkinShop, AnOwnedItemIsEquippedByATapAndTheTrailIsStored) {
    Shop f;
    ASSERT_TRUE(f.loaded);
    // One owned item on each tab. Skin 3 stays locked to serve as the counterexample.
    f.Save().SetSkinBuyed(2, true);
    f.Save().SetTrailBuyed(4, true);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(f.PressCell(*shop, 2));
    EXPECT_EQ(f.bottle->CurrentBodyIndex(), 2);
    EXPECT_EQ(f.SavedFile().PlayerBodyID, 2);
    EXPECT_EQ(f.Marked(*shop), std::set<int>{2});
    // The press itself succeeds, as the cell is there to be touched. The bottle and the marker
    // must stay with skin 2.
    ASSERT_TRUE(f.PressCell(*shop, 3)) << "a locked coin skin";
    EXPECT_EQ(f.bottle->CurrentBodyIndex(), 2) << "coin items come only from the random unlock";
    EXPECT_EQ(f.Marked(*shop), std::set<int>{2});

    ASSERT_TRUE(f.Press(shop->TrailTabButton()));
    f.harness.StepFrames(40);
    ASSERT_TRUE(f.PressCell(*shop, 4));
    EXPECT_EQ(f.bottle->CurrentTrailIndex(), 4);
    EXPECT_EQ(f.SavedFile().PlayerTrailID, 4);
    EXPECT_TRUE(f.bottle->IsJumpInSelectedTrail()) << "the preview jump";
    EXPECT_EQ(f.Marked(*shop), std::set<int>{4});
}

TEST(SkinShop, BeforeTheTutorialEndsATrailTapDoesNothingEvenOnAnOwnedTrail) {
    // At step 6 the trail tab is already open while the tutorial is not complete, so the lock over
    // the tab cannot be what stops the tap.
    Shop f(3, false, 6);
    ASSERT_TRUE(f.loaded);
    f.Save().SetTrailBuyed(4, true);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(f.Press(shop->TrailTabButton()));
    ASSERT_FALSE(shop->IsTabSkinSelected());
    // The trail is owned and the touch is sent, which leaves the unfinished tutorial as the reason
    // that nothing is equipped or stored.
    ASSERT_TRUE(f.PressCell(*shop, 4));
    EXPECT_EQ(f.bottle->CurrentTrailIndex(), 0);
    EXPECT_EQ(f.Save().GameData().PlayerTrailID, 0);
}

TEST(SkinShop, TheTrailTabIsLockedUntilTheTutorialReachesTheTrails) {
    // Step 4 is before the trails are shown; the test above uses step 6, where the tab can already
    // be selected.
    Shop f(3, false, 4);
    ASSERT_TRUE(f.loaded);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(f.ShownOnScreen(shop->TabTrailLock()));
    ASSERT_TRUE(f.Press(shop->TrailTabButton()));
    EXPECT_TRUE(shop->IsTabSkinSelected()) << "the lock over the tab takes the tap";
}

// ---------------------------------------------------------------- advert items

struct AdvertCase {
    bool skinTab;
    int id;      // an advert item of that tab
    int cost;    // its price in adverts, from the database
    int watched; // adverts already counted
};

class AdvertItems : public ::testing::TestWithParam<AdvertCase> {};

TEST_P(AdvertItems, CountUpToTheirPriceUnlockAndEquipAndAFailureCountsNothing) {
    const AdvertCase c = GetParam();
    Shop f;
    ASSERT_TRUE(f.loaded);
    // The count is put in the save before the shop opens, so the first label already has to take
    // it into account.
    if (c.skinTab)
        f.Save().SetSkinCountWatchedAds(c.id, c.watched);
    else
        f.Save().SetTrailCountWatchedAds(c.id, c.watched);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    if (!c.skinTab)
        ASSERT_TRUE(f.Press(shop->TrailTabButton()));
    SkinItemUI* cell = shop->ActiveItems()[static_cast<size_t>(c.id)].Get();
    ASSERT_NE(cell, nullptr);
    auto count = [&] {
        return c.skinTab ? f.Save().GetSkinCountWatchedAds(c.id) : f.Save().GetTrailCountWatchedAds(c.id);
    };
    auto owned = [&] { return c.skinTab ? f.Save().CheckSkinBuyed(c.id) : f.Save().CheckTrailBuyed(c.id); };
    // Requests are counted by placement, and the text must match what the shop passes letter for
    // letter, spelling included.
    const char* placement = c.skinTab ? "skin_reward" : "trail_seledted";
    EXPECT_TRUE(cell->IsAdsBadgeShown());
    EXPECT_FALSE(cell->IsShownOwned());
    EXPECT_EQ(cell->AdsCountText()->GetText(), "x" + std::to_string(c.cost - c.watched));

    // The answer holds for the next request alone: the presses further down are answered as
    // completed adverts again.
    f.Ads().SetNextRewardAnswer({AdsErrorCode::NoInternet, 0.0});
    // This request goes through the badge's own button, while the later ones press the whole cell.
    // Both ways must ask for an advert.
    ASSERT_TRUE(f.Press(cell->AdsButton()));
    f.harness.StepFrames(2);
    EXPECT_EQ(count(), c.watched) << "a failed advert counts nothing and lowers nothing";
    EXPECT_EQ(f.Ads().CountRequests(EditorAdsManager::RequestKind::Rewarded, placement), 1u);
    // The popup has to be gone before the loop, or it would take the touches meant for the cell.
    ASSERT_TRUE(f.PopupAskedFor("PopupNoInternet"));

    // Runs through the adverts before the last one. With price 5 and 3 watched there is one round:
    // the count becomes 4, the label x1, and the item stays locked. With price 3 and 2 watched
    // there is none.
    for (int watched = c.watched + 1; watched < c.cost; ++watched) {
        ASSERT_TRUE(f.PressCell(*shop, c.id));
        f.harness.StepFrames(2);
        EXPECT_EQ(count(), watched);
        EXPECT_EQ(cell->AdsCountText()->GetText(), "x" + std::to_string(c.cost - watched));
        EXPECT_FALSE(owned());
    }
    // The advert that reaches the price must count, unlock, equip and store the item in one go.
    ASSERT_TRUE(f.PressCell(*shop, c.id));
    f.harness.StepFrames(2);
    EXPECT_EQ(count(), c.cost);
    EXPECT_TRUE(owned());
    EXPECT_TRUE(cell->IsShownOwned());
    EXPECT_EQ(f.Marked(*shop), std::set<int>{c.id}) << "the marker moves to the new item";
    // Loaded from the file again, so the checks below prove that the unlock was written and not
    // just held in memory.
    const auto saved = f.SavedFile();
    if (c.skinTab) {
        EXPECT_EQ(f.bottle->CurrentBodyIndex(), c.id);
        EXPECT_EQ(saved.PlayerBodyID, c.id);
        EXPECT_TRUE((*saved.ListSkins)[static_cast<size_t>(c.id)].IsBuyed);
        EXPECT_EQ((*saved.ListSkins)[static_cast<size_t>(c.id)].CountAds, c.cost);
        EXPECT_TRUE(f.bottle->EffectChangeBody()->ActiveSelf()) << "the new skin's effect plays";
    } else {
        EXPECT_EQ(f.bottle->CurrentTrailIndex(), c.id);
        EXPECT_EQ(saved.PlayerTrailID, c.id);
        EXPECT_TRUE((*saved.ListTrails)[static_cast<size_t>(c.id)].IsBuyed);
    }
    // A baseline that already holds the failed request and the completed ones: with price 5 and
    // none watched that makes 1 + 5 = 6. Pressing the owned cell must not add to it.
    const size_t requests = f.Ads().CountRequests(EditorAdsManager::RequestKind::Rewarded, placement);
    ASSERT_TRUE(f.PressCell(*shop, c.id));
    EXPECT_EQ(f.Ads().CountRequests(EditorAdsManager::RequestKind::Rewarded, placement), requests)
        << "an owned item is equipped, never paid again";
}

// Each tab gets an item started from zero and one partly paid. Skin 4 with 2 of 3 adverts goes
// straight to the unlocking advert.
INSTANTIATE_TEST_SUITE_P(Tabs, AdvertItems,
                         ::testing::Values(AdvertCase{true, 4, 3, 2}, AdvertCase{true, 7, 5, 0},
                                           AdvertCase{false, 3, 3, 0}, AdvertCase{false, 5, 5, 3}));

TEST(SkinShop, AnAdvertItemWhoseCountReachedItsPriceWithoutBeingOwnedAsksForNoAdvert) {
    Shop f;
    ASSERT_TRUE(f.loaded);
    // Three adverts are the full price of skin 4, yet the item is not marked as bought. The press
    // must neither ask for a fourth advert nor hand over the item.
    f.Save().SetSkinCountWatchedAds(4, 3);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(f.PressCell(*shop, 4));
    EXPECT_EQ(f.Ads().CountRequests(EditorAdsManager::RequestKind::Rewarded, "skin_reward"), 0u);
    EXPECT_FALSE(f.Save().CheckSkinBuyed(4));
}

// ---------------------------------------------------------------- the random unlock

struct RandomCase {
    bool skinTab;
    std::set<int> locked;  // the coin items left locked; every other coin item is owned
    int drawn;             // the candidate the draw picks (an index into the ascending candidates)
    int coins;
};

// The marker's states the random unlock shows, each with its length in frames of 1/60 s: a pass over
// every candidate at 0.15 s, a pass up to the drawn one at 0.2 s, ten blinks of 0.1 s on it.
std::vector<std::pair<std::set<int>, int>> ExpectedMarks(const std::vector<int>& candidates, int drawn,
                                                         int current) {
    // For candidates {2, 5, 8} with drawn 2 the list is {2}, {5}, {8} at 9 frames each, the same
    // three at 12 frames, then nothing and {8} in turn at 6 frames. The test joins equal
    // neighbours while it records, so no two states in a row may be alike here. They are not: the
    // first pass ends on the last candidate and the second begins on the first.
    std::vector<std::pair<std::set<int>, int>> states;
    const int n = static_cast<int>(candidates.size());
    // A single candidate skips both passes, leaving just the blinking.
    if (n >= 2) {
        for (int i = 0; i < n; ++i)
            states.push_back({{candidates[static_cast<size_t>(i)]}, 9});
        for (int j = 0; j <= drawn; ++j)
            states.push_back({{candidates[static_cast<size_t>(j)]}, 12});
    }
    const int chosen = candidates[static_cast<size_t>(drawn)];
    // With one candidate nothing moved the marker: the current cell keeps its own while it blinks.
    std::set<int> kept = n >= 2 ? std::set<int>{} : std::set<int>{current};
    // Even steps show the marker off and odd steps show it on, so the tenth ends with the chosen
    // cell lit. With one candidate 6 and current cell 0 the states alternate between {0} and {0,
    // 6}.
    for (int change = 0; change < 10; ++change) {
        std::set<int> state = kept;
        if (change % 2 == 1)
            state.insert(chosen);
        states.push_back({state, 6});
    }
    return states;
}

// A seed whose next draw of Range(0, n) gives the wanted value: the draw is the game's own.
void SeedForDraw(int n, int wanted) {
    for (uint64_t seed = 1; seed < 10000; ++seed) {
        engine::Random::Seed(seed);
        if (engine::Random::Range(0, n) == wanted) {
            // The trial draw has already moved the generator on, so the seed is set again to make
            // the shop's draw repeat it.
            engine::Random::Seed(seed);
            return;
        }
    }
    // FAIL returns without a value, so this helper must stay void. It leaves the helper alone, not
    // the test that called it.
    FAIL() << "no seed draws " << wanted << " of " << n;
}

class RandomUnlock : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomUnlock, VisitsTheCandidatesOnTheGameClockAndTakesTheCoinsOnce) {
    const RandomCase c = GetParam();
    Shop f;
    ASSERT_TRUE(f.loaded);
    // Everything outside the locked set is made owned, so the shop can draw from nothing but the
    // candidates of this case.
    f.OwnCoinItemsBut(c.skinTab, c.locked);
    f.Save().ChangeCoin(c.coins);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    if (!c.skinTab)
        ASSERT_TRUE(f.Press(shop->TrailTabButton()));
    const std::vector<int> candidates =
        c.skinTab ? f.Save().GetRandomLockSkinIndex() : f.Save().GetRandomLockTrailIndex();
    // Compared as sets. The order of candidates still matters further down, because drawn is an
    // index into it and the marker visits the cells in that order.
    ASSERT_EQ(std::set<int>(candidates.begin(), candidates.end()), c.locked);
    ASSERT_TRUE(f.ShownOnScreen(&shop->RandomEnableButton()->Owner()));
    EXPECT_TRUE(f.ShownOnScreen(shop->NotifyRandom()));
    engine::ScrollRect* scroll = shop->SkinScrollRect();
    // Starting at the bottom makes the jump back to the top visible when the unlock begins.
    if (c.skinTab)
        ASSERT_TRUE(scroll->SetVerticalNormalizedPosition(0.0f)) << "scrolled to the bottom";

    // Seeded as late as possible, right before the press that leads to the draw.
    SeedForDraw(static_cast<int>(candidates.size()), c.drawn);
    // Relies on exactly one marked cell at this point, the equipped item.
    const int current = *f.Marked(*shop).begin();
    auto& input = f.harness.GetWorld().Service<engine::Input>();
    const auto rect = f.harness.GetWorld().Service<engine::UiSystem>().ScreenRect(shop->RandomEnableButton()->Owner());
    ASSERT_TRUE(rect);
    // The finger is moved by hand because Press would step both frames at once. Split like this,
    // the test sees that the press alone starts nothing and can read the clock on the very frame
    // of the click.
    input.PressFinger(0, rect->Center());
    input.ReleaseFinger(0);
    f.harness.StepFrames(1);  // the press
    ASSERT_FALSE(shop->IsRunAniRandomSkin());
    f.harness.StepFrames(1);  // the release: the click
    ASSERT_TRUE(shop->IsRunAniRandomSkin());
    // The clock is read after the frame that handled the click, which is where the unlock's
    // duration starts.
    const double started = f.Now();
    EXPECT_FALSE(f.ShownOnScreen(&shop->RandomEnableButton()->Owner()));
    EXPECT_TRUE(f.ShownOnScreen(&shop->RandomDisableButton()->Owner()));
    if (c.skinTab)
        EXPECT_NEAR(scroll->VerticalNormalizedPosition().value_or(-1.0f), 1.0f, 1e-4) << "back to the top";

    // Every frame's markers, run together into states and their lengths.
    std::vector<std::pair<std::set<int>, int>> seen{{f.Marked(*shop), 1}};
    double ended = 0;
    // The limit of 600 frames stops the loop if the unlock never ends. The longest case here takes
    // 2.55 s, or 153 frames.
    for (int frame = 0; frame < 600 && shop->IsRunAniRandomSkin(); ++frame) {
        // Checked before every step, so coins taken too early would show up on the frame where it
        // happens.
        EXPECT_EQ(f.Save().GameData().Coin, c.coins) << "the price is taken at the end";
        f.harness.StepFrames(1);
        if (!shop->IsRunAniRandomSkin()) {
            ended = f.Now();
            break;
        }
        // An unchanged set lengthens the current state, and a different one starts a new entry of
        // length 1.
        const std::set<int> marks = f.Marked(*shop);
        if (marks == seen.back().first)
            ++seen.back().second;
        else
            seen.push_back({marks, 1});
    }
    ASSERT_FALSE(shop->IsRunAniRandomSkin());
    const int n = static_cast<int>(candidates.size());
    // For three candidates with drawn 2 this is 0.45 + 0.6 + 1.0 = 2.05 s. With one candidate only
    // the second of blinking is left.
    const double total = n >= 2 ? 0.15 * n + 0.2 * (c.drawn + 1) + 1.0 : 1.0;
    EXPECT_NEAR(ended - started, total, 1e-6) << "on the game clock";
    EXPECT_EQ(seen, ExpectedMarks(candidates, c.drawn, current));

    const int chosen = candidates[static_cast<size_t>(c.drawn)];
    // The live total and the file are both checked, since the price has to be saved as well as
    // shown.
    EXPECT_EQ(f.Save().GameData().Coin, c.coins - 1000) << "taken once";
    EXPECT_EQ(f.SavedFile().Coin, c.coins - 1000);
    EXPECT_EQ(f.Marked(*shop), std::set<int>{chosen});
    if (c.skinTab) {
        EXPECT_TRUE(f.Save().CheckSkinBuyed(chosen));
        EXPECT_EQ(f.bottle->CurrentBodyIndex(), chosen);
        EXPECT_TRUE((*f.SavedFile().ListSkins)[static_cast<size_t>(chosen)].IsBuyed);
    } else {
        EXPECT_TRUE(f.Save().CheckTrailBuyed(chosen));
        EXPECT_EQ(f.bottle->CurrentTrailIndex(), chosen);
        EXPECT_EQ(f.SavedFile().PlayerTrailID, chosen);
    }
    // Two more seconds of play, to catch a late second charge.
    f.harness.StepFrames(120);
    EXPECT_EQ(f.Save().GameData().Coin, c.coins - 1000);
}

// The cases cover the last, the first and a middle candidate, a single candidate on each tab, and
// totals both equal to the price and above it. With exactly 1000 coins the total must end at 0.
INSTANTIATE_TEST_SUITE_P(
    Draws, RandomUnlock,
    ::testing::Values(RandomCase{true, {2, 5, 8}, 2, 1000}, RandomCase{true, {1, 2, 3, 5}, 0, 2500},
                      RandomCase{true, {6}, 0, 1000}, RandomCase{false, {2}, 0, 1400},
                      RandomCase{false, {1, 2, 4, 6, 7}, 3, 3000}));

TEST(SkinShop, WhileTheRandomUnlockRunsTheShopIgnoresEveryButtonAndCell) {
    Shop f;
    ASSERT_TRUE(f.loaded);
    f.Save().SetSkinBuyed(2, true);
    f.Save().ChangeCoin(1000);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(f.Press(shop->RandomEnableButton()));
    ASSERT_TRUE(shop->IsRunAniRandomSkin());
    // Looked up once and read again after the run, as the touch block has to be lifted when the
    // unlock ends.
    engine::CanvasGroup* group = shop->SkinScrollRect()->Owner().GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(group->BlocksRaycasts()) << "the grid takes no touches meanwhile";
    // The skin worn before the draw. The one won is a newly unlocked skin, so the bottle must show
    // a different one at the end.
    const int body = f.bottle->CurrentBodyIndex();
    // Closing is tried twice, through the button and by calling the handler directly, so the
    // refusal cannot depend on the touch being blocked.
    ASSERT_TRUE(f.Press(shop->CloseButton()));
    shop->OnCloseUI();
    EXPECT_EQ(f.Shown<SkinUI>(), shop) << "it cannot be closed";
    ASSERT_TRUE(f.Press(shop->TrailTabButton()));
    EXPECT_TRUE(shop->IsTabSkinSelected());
    // Press returns true because the button still has a rectangle to touch. The request count
    // shows whether the shop acted on it.
    ASSERT_TRUE(f.Press(shop->AdsRewardButton()));
    EXPECT_EQ(f.Ads().CountRequests(EditorAdsManager::RequestKind::Rewarded, "buy_coin"), 0u);
    f.harness.RunUntil([&] { return !shop->IsRunAniRandomSkin(); }, 600);
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_NE(f.bottle->CurrentBodyIndex(), body);
    // The shop opened with exactly the price, so zero proves a single charge and no coins from the
    // advert button.
    EXPECT_EQ(f.Save().GameData().Coin, 0);
    ASSERT_TRUE(f.Press(shop->CloseButton()));
    EXPECT_EQ(f.Shown<SkinUI>(), nullptr);
}

TEST(SkinShop, ShortOfCoinsTheGreyedButtonShowsAndSpendsNothing) {
    Shop f;
    ASSERT_TRUE(f.loaded);
    // 999 is the highest total that must still be refused.
    f.Save().ChangeCoin(999);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(f.ShownOnScreen(&shop->RandomEnableButton()->Owner()));
    EXPECT_TRUE(f.ShownOnScreen(&shop->RandomDisableButton()->Owner()));
    EXPECT_FALSE(f.ShownOnScreen(shop->NotifyRandom()));
    // The press goes to the greyed button, the one on show, and must start no draw.
    ASSERT_TRUE(f.Press(shop->RandomDisableButton()));
    EXPECT_FALSE(shop->IsRunAniRandomSkin());
    EXPECT_EQ(f.Save().GameData().Coin, 999);
    // Changed while the shop is open and read back without stepping a frame, so the refresh has to
    // come from the change itself.
    f.Save().ChangeCoin(1000);
    EXPECT_TRUE(f.ShownOnScreen(&shop->RandomEnableButton()->Owner())) << "every coin change refreshes it";
    EXPECT_TRUE(f.ShownOnScreen(shop->NotifyRandom()));
}

// shown is the expected result. It needs 1000 coins, a coin trail still locked and a tutorial that
// has reached the trails, all at once.
struct TrailBadgeCase {
    int coins;
    int step;
    bool everyCoinTrailOwned;
    bool shown;
};

class TrailTabBadge : public ::testing::TestWithParam<TrailBadgeCase> {};

// The trail tab's badge: a random unlock is affordable, a coin trail is left to win, and the
// tutorial has shown the trails.
TEST_P(TrailTabBadge, FollowsTheCoinsTheTrailsAndTheTutorial) {
    const TrailBadgeCase c = GetParam();
    // Completion is derived from the step: 8 counts as a finished tutorial, 4 and 6 as one still
    // running.
    Shop f(3, c.step >= 8, c.step);
    ASSERT_TRUE(f.loaded);
    // An empty keep set leaves no trail locked, so there is nothing left for a random unlock to
    // win.
    if (c.everyCoinTrailOwned)
        f.OwnCoinItemsBut(false, {});
    f.Save().ChangeCoin(c.coins);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(f.ShownOnScreen(shop->NotifyTabTrail()), c.shown);
}

// The first row meets all conditions and the next three break one each: coins, trails, tutorial
// step. The last row shows the badge at step 6 although the tutorial has not finished.
INSTANTIATE_TEST_SUITE_P(Cases, TrailTabBadge,
                         ::testing::Values(TrailBadgeCase{1000, 8, false, true}, TrailBadgeCase{999, 8, false, false},
                                           TrailBadgeCase{1000, 8, true, false}, TrailBadgeCase{1000, 4, false, false},
                                           TrailBadgeCase{1000, 6, false, true}));

class EveryCoinItemOwned : public ::testing::TestWithParam<bool> {};

TEST_P(EveryCoinItemOwned, TheRandomUnlockSaysSoForOneSecondAndSpendsNothing) {
    const bool skinTab = GetParam();
    Shop f;
    ASSERT_TRUE(f.loaded);
    f.OwnCoinItemsBut(skinTab, {});
    // Well above the price, so a total of 5000 at the end means that the shop refused for want of
    // candidates and not of coins.
    f.Save().ChangeCoin(5000);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    if (!skinTab)
        ASSERT_TRUE(f.Press(shop->TrailTabButton()));
    EXPECT_FALSE(f.ShownOnScreen(shop->NotifyRandom())) << "nothing left to draw";
    // The live button stays on show because the coins suffice; the lack of candidates is noticed
    // when it is pressed.
    ASSERT_TRUE(f.Press(shop->RandomEnableButton()));
    EXPECT_FALSE(shop->IsRunAniRandomSkin());
    PopupNofityUI* popup = f.Shown<PopupNofityUI>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MessageText()->GetText(),
              std::string("You have unlocked all normal ") + (skinTab ? "skin" : "trail") + "s");
    EXPECT_TRUE(popup->MessageObject()->ActiveSelf());
    EXPECT_EQ(popup->TimeShow(), 1.0f);
    // Two waits on either side of the one second: still open after 0.9 s, closed after 1.05 s.
    f.harness.AdvanceSeconds(0.9);
    EXPECT_NE(f.Shown<PopupNofityUI>(), nullptr);
    f.harness.AdvanceSeconds(0.15);
    EXPECT_EQ(f.Shown<PopupNofityUI>(), nullptr) << "closed after its second";
    EXPECT_EQ(f.Save().GameData().Coin, 5000);
}

// Bool runs the test with false and true, that is once for the trail tab and once for the skin
// tab.
INSTANTIATE_TEST_SUITE_P(Tabs, EveryCoinItemOwned, ::testing::Bool());

TEST(SkinShop, FreeCoinsPayEightHundredFiftyPerCompletedAdvert) {
    Shop f;
    ASSERT_TRUE(f.loaded);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    // Two completed adverts make 2 x 850 = 1700, which also passes the price of 1000 and brings up
    // the live random button.
    ASSERT_TRUE(f.Press(shop->AdsRewardButton()));
    ASSERT_TRUE(f.Press(shop->AdsRewardButton()));
    EXPECT_EQ(f.Save().GameData().Coin, 1700);
    EXPECT_EQ(f.SavedFile().Coin, 1700);
    EXPECT_EQ(f.Ads().CountRequests(EditorAdsManager::RequestKind::Rewarded, "buy_coin"), 2u);
    EXPECT_TRUE(f.ShownOnScreen(&shop->RandomEnableButton()->Owner()));
    // Spoils one request. The press after the popup is paid again and gives 1700 + 850 = 2550.
    f.Ads().SetNextRewardAnswer({AdsErrorCode::NoVideoAds, 0.0});
    ASSERT_TRUE(f.Press(shop->AdsRewardButton()));
    EXPECT_EQ(f.Save().GameData().Coin, 1700) << "a failed advert pays nothing";
    ASSERT_TRUE(f.PopupAskedFor("PopupNoAd"));
    ASSERT_TRUE(f.Press(shop->AdsRewardButton()));
    EXPECT_EQ(f.Save().GameData().Coin, 2550) << "the shop goes on once the popup is closed";
}

// ---------------------------------------------------------------- the tutorial in the shop

TEST(SkinShopTutorial, TheRandomUnlockAndTheFreeCoinsMoveTheStepsOn) {
    // Step 2 points at the shop button of the start screen, so Open itself moves the tutorial on
    // to step 3.
    Shop f(3, false, 2);
    ASSERT_TRUE(f.loaded);
    // Exactly the price, so that the button this step points at can be pressed.
    f.Save().ChangeCoin(1000);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(GameSetting::TutorialStep(), 3) << "the start screen's button";
    EXPECT_EQ(shop->TutorialTarget(), &shop->RandomEnableButton()->Owner());
    ASSERT_TRUE(f.Press(shop->RandomEnableButton()));
    // The step moves on with the click and not with the end of the draw. Until the draw is over
    // there is no target to point at.
    EXPECT_EQ(GameSetting::TutorialStep(), 4);
    EXPECT_EQ(shop->TutorialTarget(), nullptr);
    ASSERT_TRUE(f.harness.RunUntil([&] { return !shop->IsRunAniRandomSkin(); }, 600));
    EXPECT_EQ(shop->TutorialTarget(), &shop->AdsRewardButton()->Owner()) << "next, the free coins";
    // The advert is made to fail on purpose: the tutorial must go on even when no coins are paid,
    // or a player without adverts would be stuck on this step.
    f.Ads().SetNextRewardAnswer({AdsErrorCode::NoVideoAds, 0.0});
    ASSERT_TRUE(f.Press(shop->AdsRewardButton()));
    EXPECT_EQ(GameSetting::TutorialStep(), 5) << "also when the advert fails";
    EXPECT_EQ(shop->TutorialTarget(), nullptr);
    EXPECT_FALSE(GameSetting::TutorialCompleted());
}

// A stored step and the name of the overlay item expected to be on show for it.
struct ResumedStep {
    int step;
    const char* item;
};

// A player who left the shop half way (the game closed at step 3 or 4) is pointed at the shop again
// on the start screen and, in the shop, at the control of the step left: only that control takes a
// touch.
TEST(SkinShopTutorial, AStepLeftHalfWayIsPointedAtAgainWhenTheShopOpens) {
    for (const ResumedStep& c : {ResumedStep{3, "Step3"}, ResumedStep{4, "Step4"}}) {
        Shop f(3, false, c.step);
        ASSERT_TRUE(f.loaded);
        // Enough for one random unlock, so the button that step 3 points at is the live one.
        f.Save().ChangeCoin(1000);
        SkinUI* shop = f.Open();
        ASSERT_NE(shop, nullptr);
        // Going through the start screen again must not push the stored step further, unlike an
        // opening at step 2.
        EXPECT_EQ(GameSetting::TutorialStep(), c.step);
        const Upright::TutorialUI* tutorial = f.Shown<Upright::TutorialUI>();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(tutorial->ShownItem(), nullptr);
        EXPECT_EQ(tutorial->ShownItem()->Owner().Name(), c.item);
        // The press is sent, but the overlay takes it, so the shop must still be on show
        // afterwards.
        ASSERT_TRUE(f.Press(shop->CloseButton()));
        EXPECT_EQ(f.Shown<SkinUI>(), shop) << "the close button lies outside the hole";
    }
}

// Step 7 left on the overlay's own control: no trial is granted, the tutorial ends, and the trial
// trail's cell counts adverts again instead of offering a try.
TEST(SkinShopTutorial, NoThanksToTheTrialEndsTheTutorialWithoutATrial) {
    // Starting from step 5, opening the shop leads to step 6 and pressing the trail tab to step 7,
    // where the trial is offered.
    Shop f(5, false, 5);
    ASSERT_TRUE(f.loaded);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(f.Press(shop->TrailTabButton()));
    ASSERT_EQ(GameSetting::TutorialStep(), 7);
    const SkinItemUI* cell = shop->TrailItems()[static_cast<size_t>(shop->TryTrailID())].Get();
    ASSERT_EQ(cell->AdsCountText()->GetText(), "TRY");
    const Upright::TutorialUI* tutorial = f.Shown<Upright::TutorialUI>();
    ASSERT_NE(tutorial, nullptr);
    // Pressed through the fixture's own Press, which first waits for the pointer to settle, as the
    // overlay takes every touch until then.
    ASSERT_TRUE(f.Press(tutorial->ShownControl()));
    EXPECT_EQ(GameSetting::TutorialStep(), 8);
    EXPECT_TRUE(GameSetting::TutorialCompleted());
    EXPECT_EQ(f.Shown<Upright::TutorialUI>(), nullptr);
    EXPECT_EQ(f.Shown<SkinUI>(), shop) << "the shop stays open";
    EXPECT_FALSE(shop->IsTryTrail());
    // The offer gives way to the usual advert label, and the bottle keeps trail 0.
    EXPECT_EQ(cell->AdsCountText()->GetText(), "x3");
    EXPECT_EQ(f.bottle->CurrentTrailIndex(), 0);
}

// The tutorial's free trial of a trail: on the bottle for the level about to be played, replaced by
// the stored trail at the next Ready.
TEST(SkinShopTutorial, TheTrialTrailLastsUntilTheNextLevelIsPrepared) {
    Shop f(5, false, 5);
    ASSERT_TRUE(f.loaded);
    SkinUI* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(GameSetting::TutorialStep(), 6);
    EXPECT_FALSE(f.ShownOnScreen(shop->TabTrailLock()));
    // The tutorial points at the lock object even though the lock is no longer shown.
    EXPECT_EQ(shop->TutorialTarget(), shop->TabTrailLock());
    ASSERT_TRUE(f.Press(shop->TrailTabButton()));
    EXPECT_EQ(GameSetting::TutorialStep(), 7);
    const int trial = shop->TryTrailID();
    SkinItemUI* cell = shop->TrailItems()[static_cast<size_t>(trial)].Get();
    EXPECT_EQ(cell->AdsCountText()->GetText(), "TRY");
    EXPECT_EQ(shop->TutorialTarget(), &cell->Owner());
    // The touch on a different trail is sent but must equip nothing while the trial is on offer.
    ASSERT_TRUE(f.PressCell(*shop, 1)) << "another trail";
    EXPECT_EQ(f.bottle->CurrentTrailIndex(), 0);

    ASSERT_TRUE(f.PressCell(*shop, trial));
    EXPECT_EQ(f.Ads().CountRequests(EditorAdsManager::RequestKind::Rewarded, "trail_seledted"), 0u)
        << "no advert for the trial";
    EXPECT_TRUE(shop->IsTryTrail());
    EXPECT_TRUE(GameSetting::TutorialCompleted());
    EXPECT_EQ(GameSetting::TutorialStep(), 8);
    EXPECT_EQ(f.bottle->CurrentTrailIndex(), trial);
    // The trial lives on the bottle and in the shop alone. The save keeps trail 0, and that is
    // what makes the way back at the end possible.
    EXPECT_EQ(f.Save().GameData().PlayerTrailID, 0) << "tried, not stored";
    EXPECT_FALSE(f.Save().CheckTrailBuyed(trial));
    EXPECT_TRUE(cell->IsShownOwned());
    EXPECT_EQ(f.Marked(*shop), std::set<int>{trial});

    ASSERT_TRUE(f.Press(shop->CloseButton()));
    // cell still points to the object found in the first visit, so the checks after reopening read
    // the same cell.
    shop = f.Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(cell->IsShownOwned()) << "each show keeps the trial's look";
    EXPECT_EQ(f.Marked(*shop), std::set<int>{trial});
    // Changes the label back to the advert count but does not take the trial off: the bottle still
    // carries it in the level started below.
    shop->TurnOffTryTrailToAdsCount();
    EXPECT_EQ(cell->AdsCountText()->GetText(), "x3");
    ASSERT_TRUE(f.Press(shop->CloseButton()));

    f.Tap();
    f.harness.StepFrames(2);
    ASSERT_EQ(f.game->GetGameState(), GameState::Play);
    EXPECT_EQ(f.bottle->CurrentTrailIndex(), trial) << "on the bottle for this level";
    // Cleared so that the Ready counted below belongs to the new level and not to an earlier one.
    f.announced.clear();
    f.game->LoadNewLevel();
    // Waits for the announcement itself, as the stored trail is expected back by the time Ready is
    // announced. The limit is 600 frames.
    ASSERT_TRUE(f.harness.RunUntil(
        [&] { return std::count(f.announced.begin(), f.announced.end(), GameState::Ready) > 0; }, 600));
    EXPECT_EQ(f.bottle->CurrentTrailIndex(), 0) << "the stored trail is back";
    EXPECT_FALSE(shop->IsTryTrail());
}

}  // namespace
