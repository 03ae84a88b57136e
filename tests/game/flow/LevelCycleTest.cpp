/*
 * Plays whole level cycles in the gameplay scene (start screen, win, lose, revive, retry, next
 * level, rating popup) and checks which states are announced, which screens show and which map is
 * loaded. Each test builds its own GameplayFixture, whose Record listener collects the announced
 * states, and moves time on by stepping the harness. Most tests begin from Playing, which has
 * already reached Play and emptied that record. Watchers that join a channel beside the fixture
 * are local objects held by pointer, so each test takes them off again before they go out of
 * scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/controller/MapController.h"
#include "game/manager/GameSetting.h"
#include "game/manager/LevelManager.h"
#include "game/ui/LoseUI.h"
#include "game/ui/PopupRateFiveStarUI.h"
#include "game/ui/TransitionUI.h"
#include "game/ui/WinUI.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using Upright::GameState;
using Upright::Testing::GameplayFixture;

TEST(LevelCycle, FirstLevelIsWonWithTwoJumps) {
    GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen()) << "the saved level's map arrives and the level is laid out";
    f.harness.StepFrames(60);  // the bottle settles on the first block
    // Loading has already announced states of its own; without this the exact comparison with Play
    // and Win below would fail.
    f.announced.clear();
    f.StartPlaying();
    ASSERT_TRUE(f.RunUntilLanded()) << "bottle at " << f.bottle->GetTransform().Position().x;
    EXPECT_EQ(f.game->GetGameState(), GameState::Play);
    f.Tap();
    ASSERT_TRUE(f.RunUntilState(GameState::Win)) << "bottle at " << f.bottle->GetTransform().Position().x;
    EXPECT_EQ(f.announced, (std::vector<GameState>{GameState::Play, GameState::Win}));
    f.harness.AdvanceSeconds(2.1);
    // FindComponents also returns screens that are hidden, so finding one proves little by itself
    // and the check that it is active follows.
    auto win = f.harness.GetWorld().FindComponents<Upright::WinUI>();
    ASSERT_EQ(win.size(), 1u);
    EXPECT_TRUE(win[0]->Owner().ActiveInHierarchy());
    EXPECT_EQ(win[0]->CointEarn(), 50) << "50 coins times the finish's multiplier 1";
}

}  // namespace

namespace {

using Upright::GameState;
using Upright::Testing::GameplayFixture;

// A level laid out and under way: the bottle rests on the first block in Play.
struct Playing : GameplayFixture {
    // A failed load or start screen returns early and leaves ready false. GoogleTest's ASSERT
    // macros cannot be used in a constructor, so every test that uses Playing asserts ready first.
    Playing() {
        if (!loaded || !RunUntilStartScreen())
            return;
        harness.StepFrames(30);
        // Only the state changes here: unlike StartPlaying there is no first jump, so the bottle
        // stays on its block.
        game->ChangeGameState(GameState::Play);
        // Cleared after the change to Play, so a test's record starts with the first state it
        // causes itself.
        announced.clear();
        ready = true;
    }
    // Drops the bottle from above a point of the level.
    void DropAt(float x) {
        // The reset puts the bottle 3 units up; the body is then unfrozen so that it falls from
        // the new place.
        bottle->ResetBottle({x, 3.0f, 0.0f});
        bottle->FrezeeRigibodyBottle(false);
    }
    bool ready = false;
};

TEST(LevelCycle, FloorLosesAndAReviveReturnsToPlayBehindTheBottle) {
    Playing f;
    ASSERT_TRUE(f.ready);
    f.DropAt(4.5f);  // between the second block (x 3) and the finish (x 6)
    ASSERT_TRUE(f.RunUntilState(GameState::Lose));
    // 0.9 s and then 0.2 s more put one check on each side of the 1 s wait: hidden at 0.9 s, on
    // show at 1.1 s.
    f.harness.AdvanceSeconds(0.9);
    EXPECT_EQ(f.Shown<Upright::LoseUI>(), nullptr) << "the lose screen waits 1 s";
    f.harness.AdvanceSeconds(0.2);
    EXPECT_NE(f.Shown<Upright::LoseUI>(), nullptr);

    // Set by hand so that the check below can tell that Revived clears it.
    f.game->IsShowAdsRewardEndGame = true;
    f.game->Revived();
    EXPECT_EQ(f.announced, (std::vector<GameState>{GameState::Lose, GameState::Play, GameState::Play}))
        << "a revive announces Play twice and never Ready";
    EXPECT_TRUE(f.game->IsRevived());
    EXPECT_FALSE(f.game->IsShowAdsRewardEndGame);
    // Read before another frame is stepped, so this is the spot the revive chose and not where
    // physics took the bottle. From about x 4.5 the finish at x 6 lies ahead, which leaves the
    // block at x 3.
    const engine::Vec3 placed = f.bottle->GetTransform().Position();
    EXPECT_FLOAT_EQ(placed.x, 3.0f) << "above the nearest non-moving block behind the bottle";
    EXPECT_FLOAT_EQ(placed.y, 1.0f);
    // Time enough to drop onto the block; a miss would reach the floor and turn the state to Lose.
    f.harness.StepFrames(60);
    EXPECT_EQ(f.game->GetGameState(), GameState::Play)
        << "the revived bottle lands on the block and plays on";
}

TEST(LevelCycle, ReviveWithNothingBehindGoesToTheDefaultSpot) {
    Playing f;
    ASSERT_TRUE(f.ready);
    // No block lies to the left of x -3, so the search behind the bottle finds nothing and the
    // revive falls back to the fixed spot.
    f.DropAt(-3.0f);
    ASSERT_TRUE(f.RunUntilState(GameState::Lose));
    f.game->Revived();
    EXPECT_EQ(f.bottle->GetTransform().Position(), engine::Vec3(0, 1, 0));
}

TEST(LevelCycle, SpaceDuringWinRevivesAndTheWinScreenStillComes) {
    Playing f;
    ASSERT_TRUE(f.ready);
    f.DropAt(6.0f);  // straight onto the finish
    ASSERT_TRUE(f.RunUntilState(GameState::Win));
    f.harness.GetWorld().Service<engine::Input>().PressKey(engine::Key::Space);
    // The key press is only acted on when a frame is stepped.
    f.harness.StepFrames(1);
    EXPECT_EQ(f.game->GetGameState(), GameState::Play);
    f.harness.AdvanceSeconds(2.0);
    EXPECT_NE(f.Shown<Upright::WinUI>(), nullptr) << "the win timer is not cancelled by later changes";
}

TEST(LevelCycle, LevelProgressIsBottleXOverEndX) {
    Playing f;
    ASSERT_TRUE(f.ready);
    auto progress = f.harness.Cache().Load<Upright::FloatGameEvent>("events/level_progress").Value();
    struct Spy {
        std::vector<float> seen;
        void On(float v) { seen.push_back(v); }
    } spy;
    progress->AddListener(Upright::GameEventListener<float>::Of<&Spy::On>(&spy));
    // Progress is the bottle's x divided by the finish's x: 9 / 6 = 1.5. A clamped value would
    // stop at 1.
    f.bottle->ResetBottle({9.0f, 3.0f, 0.0f});  // beyond the finish at x 6
    f.harness.StepFrames(1);
    // The spy is destroyed before the fixture, so a listener left on the channel would point at a
    // dead object while the session shuts down.
    progress->RemoveListener(Upright::GameEventListener<float>::Of<&Spy::On>(&spy));
    ASSERT_FALSE(spy.seen.empty());
    EXPECT_FLOAT_EQ(spy.seen.back(), 1.5f) << "not clamped";
    EXPECT_FLOAT_EQ(f.game->LevelProcessFill(), 1.5f);
}

TEST(LevelCycle, RetryingTheSameLevelGoesToReadyBehindTheTransitionWithoutReloading) {
    Playing f;
    ASSERT_TRUE(f.ready);
    auto* map = f.harness.GetWorld().FindComponents<Upright::MapController>().front();
    // A handle turns false once its component is destroyed, which a raw pointer cannot show.
    engine::Handle<Upright::MapController> firstMap(map);
    // The saved level has not changed, so this is a retry. The state is still Play, so the wait
    // below cannot be met by an old Start.
    f.game->LoadNewLevel();
    auto* curtain = f.Shown<Upright::TransitionUI>();
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(f.game->GetGameState(), GameState::Play) << "Ready waits for the curtain to cover the screen";
    ASSERT_TRUE(f.RunUntilStartScreen(120)) << "Ready, and the start screen moves it on to Start";
    EXPECT_TRUE(firstMap) << "the same map is kept";
    f.harness.AdvanceSeconds(1.0);
    EXPECT_EQ(f.Shown<Upright::TransitionUI>(), nullptr) << "the curtain closes itself";
}

TEST(LevelCycle, TheNextLevelReplacesTheMap) {
    Playing f;
    ASSERT_TRUE(f.ready);
    engine::Handle<Upright::MapController> firstMap(
        f.harness.GetWorld().FindComponents<Upright::MapController>().front());
    // The save decides which level LoadNewLevel brings up; 1 selects the map named Level 01.
    f.Save().GameData().Level = 1;
    f.announced.clear();
    f.game->LoadNewLevel();
    ASSERT_TRUE(f.RunUntilStartScreen(120));
    EXPECT_FALSE(firstMap) << "the old map is released before the new one arrives";
    auto maps = f.harness.GetWorld().FindComponents<Upright::MapController>();
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->Owner().Name(), "Level 01");
    // Start stands before Ready because the start screen answers Ready by changing the state at
    // once. That nested announcement reaches the fixture's listener first, and the outer Ready is
    // recorded when it returns.
    EXPECT_EQ(f.announced, (std::vector<GameState>{GameState::Start, GameState::Ready}))
        << "the start screen's Start is announced from inside Ready's announcement";
}

// What the rating had been offered for when the session's first Ready was announced.
struct FirstReadyWatch {
    int rateLevel = -1;
    void Record(GameState state) {
        // A negative rateLevel means no Ready has been seen yet; once a level of 0 or more is
        // stored, later Readys leave it alone.
        if (state == GameState::Ready && rateLevel < 0)
            rateLevel = Upright::GameSetting::RateShowLevel();
    }
};

// A returning player's session: the save says level 6 before the game starts.
TEST(LevelCycle, TheFirstReadyOfASessionAtLevel6OffersTheRatingAndARetryDoesNot) {
    GameplayFixture f(6);
    ASSERT_TRUE(f.loaded);
    FirstReadyWatch watch;
    using Listener = Upright::GameEventListener<GameState>;
    // Added before any frame is stepped, so that the session's first Ready is not missed.
    f.states->AddListener(Listener::Of<&FirstReadyWatch::Record>(&watch));
    auto popup = [&]() -> Upright::PopupRateFiveStarUI* { return f.Shown<Upright::PopupRateFiveStarUI>(); };
    ASSERT_TRUE(f.RunUntilStartScreen());
    f.states->RemoveListener(Listener::Of<&FirstReadyWatch::Record>(&watch));
    EXPECT_EQ(watch.rateLevel, 6) << "the first Ready comes after the game manager has read rating_popup";
    ASSERT_NE(popup(), nullptr);
    // Closed so that a popup found after the retry could only be a new offer.
    popup()->OnCloseUI();

    // Leaves Start first; otherwise RunUntilStartScreen would be satisfied by the state of the
    // previous attempt.
    f.game->ChangeGameState(GameState::Lose);
    f.game->LoadNewLevel();
    ASSERT_TRUE(f.RunUntilStartScreen(120));
    EXPECT_EQ(popup(), nullptr) << "not again for the same level";
}

// Every component of the gameplay scene that sets itself up in its start step (the game manager's
// rating switch, the attribution and vibration services, the pools, the screens) has done so before the
// first Ready is announced, since that announcement sets off what relies on them.
struct FirstReadyStartCheck {
    std::vector<engine::Handle<engine::Component>> sceneComponents;
    std::vector<std::string> notStarted;
    bool seen = false;
    void Record(GameState state) {
        if (state != GameState::Ready || seen)
            return;
        seen = true;
        // Components destroyed or no longer live by now are passed over; only live ones that have
        // not started count.
        for (const auto& handle : sceneComponents)
            if (const engine::Component* c = handle.Get(); c && c->IsLive() && !c->IsStarted())
                notStarted.push_back(c->Owner().Name());
    }
};

TEST(LevelCycle, EveryComponentOfTheSceneHasStartedWhenTheFirstReadyIsAnnounced) {
    GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    FirstReadyStartCheck check;
    // Collected before the first frame, so what is created later, such as the level's map, is not
    // part of the check.
    for (engine::Component* c : f.harness.GetWorld().FindComponents<engine::Component>())
        check.sceneComponents.emplace_back(c);
    // Guards against an empty pass: with few or no components collected, the list of unstarted
    // ones would be empty for the wrong reason.
    ASSERT_GT(check.sceneComponents.size(), 20u) << "the scene's managers are there before the first frame";
    using Listener = Upright::GameEventListener<GameState>;
    f.states->AddListener(Listener::Of<&FirstReadyStartCheck::Record>(&check));
    // Kept in a variable, since a failing ASSERT here would leave the test with the listener still
    // registered.
    const bool started = f.RunUntilStartScreen();
    f.states->RemoveListener(Listener::Of<&FirstReadyStartCheck::Record>(&check));
    ASSERT_TRUE(started);
    ASSERT_TRUE(check.seen);
    EXPECT_EQ(check.notStarted, std::vector<std::string>{}) << "objects whose components had not started";
}

// A drawn level (21 on) shows one of the maps of levels 5 to 41; the cheat panel then jumps to the
// level of that very map.
TEST(LevelCycle, ALevelWhoseMapIsOnScreenStillReachesReadyAndTheCurtainOpens) {
    Playing f;
    ASSERT_TRUE(f.ready);
    auto* levels = f.harness.GetWorld().FindComponents<Upright::LevelManager>().front();
    auto playLevel = [&](int level) {
        // Moves the state off Start, so that the wait below needs a fresh Ready and Start for this
        // level.
        f.game->ChangeGameState(GameState::Lose);
        f.Save().GameData().Level = level;
        f.game->LoadNewLevel();
        // A fresh Ready moves on to Start at once; the curtain opens before the next attempt.
        const bool reached = f.RunUntilStartScreen(120);
        f.harness.AdvanceSeconds(1.0);
        return reached;
    };
    int drawn = 25;
    ASSERT_TRUE(playLevel(drawn));
    // Tries further levels until the map on show has an index below kDirectRange, and so belongs
    // to a level that can be asked for by number. Starting at 25 and stopping at 60, that is at
    // most 36 draws.
    while (levels->IndexMap() >= Upright::LevelManager::kDirectRange && drawn < 60)
        ASSERT_TRUE(playLevel(++drawn));
    const int shown = levels->IndexMap();
    ASSERT_LT(shown, Upright::LevelManager::kDirectRange) << "no draw below level 20 after level " << drawn;

    // The map asked for is already loaded, so no different map has to arrive; Ready must still be
    // announced, or the curtain would stay closed.
    ASSERT_TRUE(playLevel(shown)) << "level " << shown << ", whose map is on screen";
    EXPECT_EQ(f.Shown<Upright::TransitionUI>(), nullptr) << "the curtain opens";
    EXPECT_EQ(f.harness.GetWorld().FindComponents<Upright::MapController>().size(), 1u);
}

TEST(LevelCycle, RatingPopupIsOfferedAtLevels6And11OnlyOnce) {
    Playing f;
    ASSERT_TRUE(f.ready);
    // The level is saved before Ready is announced because the offer is decided during that
    // announcement; no frame is stepped before looking for the popup. Closing it keeps one offer
    // from being counted again at the next level.
    auto offeredAt = [&](int level) {
        f.Save().GameData().Level = level;
        f.game->ChangeGameState(GameState::Ready);
        Upright::PopupRateFiveStarUI* popup = f.Shown<Upright::PopupRateFiveStarUI>();
        if (popup)
            popup->OnCloseUI();
        return popup != nullptr;
    };
    EXPECT_FALSE(offeredAt(1));
    EXPECT_FALSE(offeredAt(5));
    EXPECT_TRUE(offeredAt(6));
    EXPECT_FALSE(offeredAt(6)) << "not again for the same level";
    EXPECT_FALSE(offeredAt(7));
    EXPECT_TRUE(offeredAt(11));
    // Level 16 continues the step of five from 6 to 11, so it is the completed flag that is tested
    // here.
    Upright::GameSetting::SetRateCompleted(true);
    EXPECT_FALSE(offeredAt(16));
}

}  // namespace

namespace {

TEST(LevelCycle, WithoutTheTransitionScreenTheLevelStillLoads) {
    Playing f;
    ASSERT_TRUE(f.ready);
    // Takes the transition screen out of the world, so LoadNewLevel has no curtain to wait for.
    f.harness.GetWorld().DestroyImmediate(*f.harness.GetWorld().FindObject("MorvaneSdk.UI.UIManager"));
    f.game->LoadNewLevel();
    // No frame has been stepped since LoadNewLevel, so Ready came within the call. It is last in
    // the record because the start screen's nested Start is recorded before it.
    EXPECT_EQ(f.announced.back(), GameState::Ready) << "the opening callback ran at once";
    EXPECT_TRUE(f.log.Contains(engine::LogLevel::Warning, "transition screen could not be shown"));
}

}  // namespace
