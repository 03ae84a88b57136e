/*
 * Plays the shipped object prefabs against the bottle in a running game. Most tests place a prefab
 * at x = 20, drop the bottle on it and step until a landing, an activation or a game state is
 * reached, with a frame limit so that a miss fails instead of hanging. The checks then read what
 * the player would notice: speed, carrying, smoke and the coins of a win. The fan is activated
 * directly, so that its push can be measured exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/objects/FanObject.h"
#include "game/objects/MovementObject.h"
#include "game/objects/ToasterObject.h"
#include "game/objects/TutorialAreaActive.h"
#include "game/ui/WinUI.h"
#include "tests/game/objects/ObjectsInPlayFixture.h"

namespace {

using Upright::GameState;

struct InPlay : Upright::Testing::ObjectsInPlayFixture {
    // Two units up and released, so that the landing or trigger comes from the physics and not
    // from a call in the test.
    void DropAt(float x) {
        bottle->ResetBottle({x, 2.0f, 0.0f});
        bottle->FrezeeRigibodyBottle(false);
    }
};

TEST(ObjectKindsInPlay, EveryShippedObjectPrefabInstantiatesCleanly) {
    InPlay f;
    ASSERT_TRUE(f.ready);
    const char* keys[] = {"box_rotate", "fan",       "toaster", "movement",  "movement_auto", "tutorial_area",
                          "book",       "fireplace", "finish",  "finish_x2", "finish_x3"};
    float x = 20.0f;
    for (const char* key : keys) {
        // The log keeps growing, so each prefab is judged only by the entries added from this
        // index on. Anything other than Info counts as a complaint.
        const size_t before = f.log.Entries().size();
        // The position advances before it is used, so the first prefab stands at 25 and the
        // eleventh at 75, five units apart.
        EXPECT_NE(f.Place(std::string("prefabs/objects/") + key, x += 5.0f), nullptr) << key;
        for (size_t i = before; i < f.log.Entries().size(); ++i)
            EXPECT_EQ(f.log.Entries()[i].level, engine::LogLevel::Info)
                << key << ": " << f.log.Entries()[i].message;
    }
}

TEST(ObjectKindsInPlay, FanPushesTheBottleOncePerTry) {
    InPlay f;
    ASSERT_TRUE(f.ready);
    auto* fan = f.Place("prefabs/objects/fan", 20.0f)->GetComponent<Upright::FanObject>();
    engine::RigidBody* rig = f.bottle->BottleRig();
    // Starting from rest, the speed measured below is the push alone.
    rig->SetVelocity(engine::Vec3(0.0f));
    fan->ActiveObject(rig);
    EXPECT_NEAR(glm::length(rig->Velocity() - engine::Vec3(2.5f, 2.5f, 0.0f)), 0.0f, 1e-4f)
        << "_powerFore × _foreDir as one impulse on the unit-mass bottle";
    // A second push would double the speed to (5, 5, 0). It stays at (2.5, 2.5, 0), because the
    // fan is spent until it is reset.
    fan->ActiveObject(rig);
    EXPECT_NEAR(glm::length(rig->Velocity() - engine::Vec3(2.5f, 2.5f, 0.0f)), 0.0f, 1e-4f);
}

TEST(ObjectKindsInPlay, LandingOnAToasterLaunchesTheBottle) {
    InPlay f;
    ASSERT_TRUE(f.ready);
    auto* toaster = f.Place("prefabs/objects/toaster", 20.0f)->GetComponent<Upright::ToasterObject>();
    f.DropAt(20.0f);
    ASSERT_TRUE(f.harness.RunUntil([&] { return toaster->IsActived(); }, 120)) << "the landing activates it";
    // The launch is read one frame after the activation was seen.
    f.harness.StepFrames(1);
    EXPECT_GT(f.bottle->BottleRig()->Velocity().y, 5.0f) << "launched as a fresh jump";
}

TEST(ObjectKindsInPlay, OneWayPlatformCarriesTheLandedBottleToItsEnd) {
    InPlay f;
    ASSERT_TRUE(f.ready);
    auto* platform = f.Place("prefabs/objects/movement", 20.0f)->GetComponent<Upright::MovementObject>();
    f.DropAt(20.0f);
    ASSERT_TRUE(f.RunUntilLanded(120));
    // Being carried works by parenting: the landed bottle becomes a child of the platform and
    // moves with it.
    EXPECT_EQ(f.bottle->Owner().Parent(), &platform->Owner());
    // Waits for the platform's own travel time plus a margin of 0.2 seconds, so the test still
    // fits if the prefab's speed is changed.
    f.harness.AdvanceSeconds(platform->DurationMove() + 0.2);
    EXPECT_NEAR(platform->GetTransform().Position().x, 23.0f, 1e-3f);
    // The tolerance is far wider than for the platform, as the bottle is a physics body and may
    // shift a little on the way.
    EXPECT_NEAR(f.bottle->GetTransform().Position().x, 23.0f, 0.3f) << "the bottle rode along";
    EXPECT_EQ(f.game->GetGameState(), GameState::Play);
}

TEST(ObjectKindsInPlay, BooksAndTheFireplaceAreBlocksTheBottleKnowsByTheirTags) {
    struct Case {
        const char* key;
        bool marksSmoke;
    };
    // Each case starts a new game, so a fireplace mark from one cannot show up in the other.
    for (const Case c : {Case{"prefabs/objects/book", false}, Case{"prefabs/objects/fireplace", true}}) {
        InPlay f;
        ASSERT_TRUE(f.ready);
        ASSERT_NE(f.Place(c.key, 20.0f), nullptr) << c.key;
        f.DropAt(20.0f);
        ASSERT_TRUE(f.RunUntilLanded(120)) << c.key;
        EXPECT_EQ(f.game->GetGameState(), GameState::Play) << c.key;
        EXPECT_EQ(f.bottle->IsTriggerFireplace(), c.marksSmoke) << c.key;
    }
}

// No landing is needed here: passing through the zone on the way down is enough to use it up.
TEST(ObjectKindsInPlay, TheBottleFallingThroughTheTutorialZoneSpendsIt) {
    InPlay f;
    ASSERT_TRUE(f.ready);
    auto* zone = f.Place("prefabs/objects/tutorial_area", 20.0f)->GetComponent<Upright::TutorialAreaActive>();
    f.DropAt(20.0f);
    EXPECT_TRUE(f.harness.RunUntil([&] { return zone->IsActived(); }, 60));
}

TEST(ObjectKindsInPlay, TheFinishMultiplierScalesTheWinReward) {
    // One basic reward of 50 coins, multiplied by 1, 2 and 3.
    const std::pair<const char*, int> cases[] = {{"prefabs/objects/finish", 50},
                                                 {"prefabs/objects/finish_x2", 100},
                                                 {"prefabs/objects/finish_x3", 150}};
    for (const auto& [key, coins] : cases) {
        InPlay f;
        ASSERT_TRUE(f.ready);
        ASSERT_NE(f.Place(key, 20.0f), nullptr) << key;
        f.DropAt(20.0f);
        ASSERT_TRUE(f.RunUntilState(GameState::Win, 120)) << key;
        // The state turns to Win before the reward is read, so the game runs on for 2.1 seconds
        // first. The assertion after it makes sure there is exactly one win screen before the
        // first is used.
        f.harness.AdvanceSeconds(2.1);
        auto win = f.harness.GetWorld().FindComponents<Upright::WinUI>();
        ASSERT_EQ(win.size(), 1u) << key;
        EXPECT_EQ(win[0]->CointEarn(), coins) << key;
    }
}

}  // namespace
