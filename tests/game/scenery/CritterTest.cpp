/*
 * Checks that a level's bird is borrowed from a pool, wanders by itself, goes back when its level
 * is destroyed and never disturbs the bottle. The first tests place the shipped perch under a bare
 * map object with a pool of their own, then run frames until the spawner reports a bird. The
 * replay tests build whole worlds twice and compare positions exactly, so they depend on a fixed
 * clock and on both runs taking the same steps in the same order.
 */
#include <gtest/gtest.h>

#include "engine/assets/Harness.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/GameTypes.h"
#include "game/controller/MapController.h"
#include "game/objects/CritterSpawner.h"
#include "sdk/behaviour_tree/BehaviourTreeRunner.h"
#include "sdk/core/PoolManager.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using namespace Upright;
using MorvaneSdk::Core::PoolIten;
using MorvaneSdk::Core::PoolManager;

// The shipped bird on its perch, as a level places it, with the pool the gameplay scene configures.
class CritterTest : public ::testing::Test {
  protected:
    // The pool is configured before the perch is instantiated, so the spawner finds a pool for the
    // bird's key when it starts. No frame runs here, so the perch is already at its final position
    // when the first one does.
    CritterTest() {
        RegisterGameTypes(h.Registry());
        pools._listPoolItem = {PoolIten{engine::AssetReference("prefabs/critters/bird"), 1}};
        auto perch = h.Cache().Load<engine::Prefab>("prefabs/critters/bird_perch");
        EXPECT_TRUE(perch) << perch.Error();
        level = h.Assets().Instantiate(*perch.Value(), &map);
        level->GetTransform().SetPosition({3, -3.2f, 12.3f});
    }

    // The harness must stay the first member: the initialisers below create their objects in its
    // world.
    engine::Harness h{UPRIGHT_SOURCE_DIR "/content"};
    PoolManager& pools = h.GetWorld().CreateObject("Pools").AddComponent<PoolManager>();
    engine::SceneObject& map = h.GetWorld().CreateObject("Map");
    engine::SceneObject* level = nullptr;
};

TEST_F(CritterTest, TheBirdComesFromThePoolAndWandersOnItsTreeWithoutTouchingPhysics) {
    auto* spawner = level->GetComponent<CritterSpawner>();
    ASSERT_NE(spawner, nullptr);
    // The bird does not appear at once, so the test runs frames until the spawner has one and
    // fails if the limit is reached.
    ASSERT_TRUE(h.RunUntil([&] { return spawner->Critter() != nullptr; }, 10));
    engine::SceneObject* bird = spawner->Critter();
    EXPECT_TRUE(bird->ActiveInHierarchy());
    // The pool's object stays the parent, so destroying the level does not take the bird with it.
    EXPECT_EQ(bird->Parent(), &pools.FindPool("prefabs/critters/bird")->Owner()) << "not under the level";

    std::vector<engine::Collider*> colliders;
    bird->GetComponentsInChildren<engine::Collider>(colliders, true);
    EXPECT_TRUE(colliders.empty()) << "nothing of the bird can meet the bottle";

    auto* agent = bird->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    h.StepFrames(1);
    EXPECT_TRUE(agent->IsOnNavMesh());
    const engine::Vec3 start = bird->GetTransform().Position();
    EXPECT_NEAR(start.y, -3.2f, 0.15f) << "it stands on the meadow";
    // Keeps the largest distance seen rather than the final one, because the bird may wander back
    // to where it began.
    float furthest = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        h.StepFrames(1);
        furthest = std::max(furthest, glm::distance(bird->GetTransform().Position(), start));
        // Checked on every frame: the walk may go along the level but must stay within 0.7 of the
        // perch's depth.
        EXPECT_NEAR(bird->GetTransform().Position().z, 12.3f, 0.7f);
    }
    EXPECT_GT(furthest, 1.0f) << "it hops about on its tree";
    auto* runner = bird->GetComponent<MorvaneSdk::GameTool::BehaviourTree::BehaviourTreeRunner>();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->tree->treeState, MorvaneSdk::GameTool::BehaviourTree::Node::State::Running);
}

TEST_F(CritterTest, ReleasingTheLevelGivesTheBirdBack) {
    auto* spawner = level->GetComponent<CritterSpawner>();
    ASSERT_TRUE(h.RunUntil([&] { return spawner->Critter() != nullptr; }, 10));
    // A handle can be asked whether its object still exists, which a raw pointer cannot tell once
    // the level is gone.
    engine::Handle<engine::SceneObject> bird(spawner->Critter());
    h.GetWorld().Destroy(*level);
    h.StepFrames(1);
    ASSERT_TRUE(bird) << "the bird outlives the level";
    EXPECT_FALSE(bird->ActiveSelf());
    // The pool was set up with one bird, so an idle count of 1 means that this bird was returned.
    EXPECT_EQ(pools.FindPool("prefabs/critters/bird")->IdleCount(), 1u);
}

TEST(CritterReplay, TheBirdsWalkIsTheSameOnEveryRunOfTheFixedClock) {
    // Builds a fresh world each time and seeds the global random generator before anything spawns,
    // so the second run does not continue the first one's sequence. The 300 frames must be enough
    // for the bird to appear, since it is dereferenced without a check.
    auto run = [] {
        engine::Harness h{UPRIGHT_SOURCE_DIR "/content"};
        RegisterGameTypes(h.Registry());
        engine::Random::Seed(3);
        auto& pools = h.GetWorld().CreateObject("Pools").AddComponent<PoolManager>();
        pools._listPoolItem = {PoolIten{engine::AssetReference("prefabs/critters/bird"), 1}};
        auto perch = h.Cache().Load<engine::Prefab>("prefabs/critters/bird_perch");
        engine::SceneObject* level = h.Assets().Instantiate(*perch.Value());
        level->GetTransform().SetPosition({3, -3.2f, 12.3f});
        h.StepFrames(300);
        return level->GetComponent<CritterSpawner>()->Critter()->GetTransform().Position();
    };
    EXPECT_EQ(run(), run());
}

// A level with the bird against the same level with its perch taken away before play: the bottle's
// flight is the same to the bit on every frame, so the bird changes neither replays nor level checks.
std::vector<engine::Vec3> FlightOverLevelOne(bool keepBird, float& birdWalked) {
    Testing::GameplayFixture f(1);
    // The fatal ASSERT macros need a function that returns void, so failures here are recorded
    // with EXPECT or end in an empty flight, which the caller's size check catches.
    EXPECT_TRUE(f.loaded) << f.session.Error();
    if (!f.loaded || !f.RunUntilStartScreen())
        return {};
    auto* spawner = f.session.Map()->Owner().GetComponentInChildren<CritterSpawner>();
    EXPECT_NE(spawner, nullptr) << "level 1 has a bird perch";
    // Both variants wait for the bird before the perch is removed, so the two runs have stepped
    // the same number of frames when they part.
    if (!spawner || !f.harness.RunUntil([&] { return spawner->Critter() != nullptr; }, 60))
        return {};
    // Still usable after the perch is destroyed, because the bird returns to the pool instead of
    // being destroyed, and its position is read at the end.
    engine::Handle<engine::SceneObject> bird(spawner->Critter());
    const engine::Vec3 birdStart = bird->GetTransform().Position();
    if (!keepBird)
        f.harness.GetWorld().Destroy(spawner->Owner());
    f.harness.StepFrames(60);  // the bottle settles on the first block
    f.StartPlaying();
    std::vector<engine::Vec3> flight;
    // Counting from 1 puts the taps on frames 80, 160, 240, 320 and 400, five in all. Each tap
    // comes before its step, and the position is stored after it, so flight[0] belongs to frame 1.
    for (int frame = 1; frame <= 420; ++frame) {
        if (frame % 80 == 0)
            f.Tap();
        f.harness.StepFrames(1);
        flight.push_back(f.session.BottlePosition());
    }
    birdWalked = glm::distance(bird->GetTransform().Position(), birdStart);
    return flight;
}

TEST(CritterReplay, TheBottleFliesTheSameWithOrWithoutTheBird) {
    float walkedWith = 0.0f;
    float walkedWithout = 0.0f;
    const std::vector<engine::Vec3> with = FlightOverLevelOne(true, walkedWith);
    const std::vector<engine::Vec3> without = FlightOverLevelOne(false, walkedWithout);
    ASSERT_EQ(with.size(), 420u);
    ASSERT_EQ(without.size(), with.size());
    // This and the next check keep the comparison meaningful: two equal flights would prove
    // nothing if the bird had stood still or the bottle had never left its block.
    EXPECT_GT(walkedWith, 0.5f) << "the bird hopped about during the attempt";
    EXPECT_GT(with.back().x, with.front().x + 2.0f) << "the bottle went on along the level";
    // Stops at the first frame that differs, since later ones would most likely differ as a
    // result.
    for (size_t frame = 0; frame < with.size(); ++frame)
        ASSERT_EQ(with[frame], without[frame]) << "frame " << frame + 1;
}

}  // namespace
