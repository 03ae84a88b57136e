/*
 * Checks that PoolManager builds one Pool for each distinct template and that instances travel out
 * through Spawn and back through ReturnToPool. Setup takes two frames: the first creates the
 * pools, the second loads the templates and fills them. Most tests therefore step two frames
 * before they spawn anything. The completion flag tells waiters that setup is over, even when a
 * template failed to load.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "sdk/core/PoolManager.h"
#include "sdk/core/RegisterCoreTypes.h"

namespace MorvaneSdk::Core {
namespace {

using engine::AssetReference;
using engine::LogLevel;
using engine::SceneObject;

class PoolTest : public ::testing::Test {
  protected:
    PoolTest() { RegisterCoreTypes(h.Registry()); }

    // The list is filled in after AddComponent but before any frame is stepped, which is early
    // enough because the manager reads it on its first frame.
    PoolManager& MakeManager(std::vector<PoolIten> items) {
        PoolManager& manager = h.GetWorld().CreateObject("Pools").AddComponent<PoolManager>();
        manager._listPoolItem = std::move(items);
        return manager;
    }
    static PoolIten Item(const std::string& key, int count) { return PoolIten{AssetReference(key), count}; }

    // Declared before the harness, so it is destroyed after it and still receives what the harness
    // logs while shutting down.
    engine::MemoryLogSink log;
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/sdk/core/content"};
};

TEST_F(PoolTest, PoolsPreCreateInactiveInstancesAndTheFlagWaitsForTheLastPool) {
    PoolManager& manager = MakeManager({Item("prefabs/coin", 3), Item("prefabs/spark", 1)});
    h.StepFrames(1);  // the manager's first frame creates the pools; their templates load on the next
    Pool* coins = manager.FindPool("prefabs/coin");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->Owner().Name(), "New Pool");
    // Pools sit under the manager's object, and their idle instances sit under the pool, as the
    // child count below shows.
    EXPECT_EQ(coins->Owner().Parent(), &manager.Owner());
    EXPECT_FALSE(coins->IsCreateSuccessed);
    EXPECT_FALSE(manager.IsLoadAssetCompleted->IsCcompleted);
    EXPECT_EQ(manager.Spawn(AssetReference("prefabs/coin")), nullptr) << "nothing before the template loads";

    h.StepFrames(1);
    EXPECT_TRUE(coins->IsCreateSuccessed);
    // The pool's object starts as "New Pool" and takes the template's name once that has loaded.
    EXPECT_EQ(coins->Owner().Name(), "Coin");
    ASSERT_EQ(coins->Owner().Children().size(), 3u);
    for (SceneObject* item : coins->Owner().Children()) {
        EXPECT_FALSE(item->ActiveSelf());
        EXPECT_EQ(item->Name(), "Coin");
    }
    EXPECT_EQ(manager.FindPool("prefabs/spark")->IdleCount(), 1u);
    EXPECT_TRUE(manager.IsLoadAssetCompleted->IsCcompleted);
}

TEST_F(PoolTest, SpawningPastTheCountGrowsAndReturnsStackLastInFirstOut) {
    PoolManager& manager = MakeManager({Item("prefabs/coin", 2)});
    h.StepFrames(2);
    const AssetReference coin("prefabs/coin");
    std::set<SceneObject*> spawned;
    // The pool holds 2, so the third and fourth spawns must create new instances. All four stay in
    // the pool after being returned.
    for (int i = 0; i < 4; ++i) {
        SceneObject* item = manager.Spawn(coin);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->ActiveSelf()) << "the caller activates what it spawns";
        spawned.insert(item);
    }
    EXPECT_EQ(spawned.size(), 4u);
    Pool& pool = *manager.FindPool("prefabs/coin");
    EXPECT_EQ(pool.ActiveCount(), 4u);
    for (SceneObject* item : spawned)
        manager.ReturnToPool(item);
    EXPECT_EQ(pool.IdleCount(), 4u) << "the count plus the extra ones";
    EXPECT_EQ(pool.ActiveCount(), 0u);

    // The instance returned last is on top of the stack, so the next spawn must give back the same
    // pointer.
    SceneObject* first = manager.Spawn(coin);
    manager.ReturnToPool(first);
    EXPECT_EQ(manager.Spawn(coin), first);
}

TEST_F(PoolTest, AReturnedInstanceIsDeactivatedAndReparentedKeepingItsWorldPosition) {
    PoolManager& manager = MakeManager({Item("prefabs/coin", 1)});
    h.StepFrames(2);
    SceneObject& holder = h.GetWorld().CreateObject("Holder");
    holder.GetTransform().SetPosition({5, 0, 0});
    SceneObject* item = manager.Spawn(AssetReference("prefabs/coin"));
    item->SetParent(&holder, false);
    item->SetActive(true);
    // Read after the move under the holder, so the return has to keep this position while the
    // parent changes back to the pool.
    const engine::Vec3 where = item->GetTransform().Position();

    manager.ReturnToPool(item);
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_EQ(item->Parent(), &manager.FindPool("prefabs/coin")->Owner());
    EXPECT_EQ(item->GetTransform().Position(), where);
}

// A return counts only for an instance that is currently handed out. Strangers and null pass
// through without effect, so the stranger stays active and without a parent.
TEST_F(PoolTest, ReturnsNoPoolHandedOutAreIgnored) {
    PoolManager& manager = MakeManager({Item("prefabs/coin", 1)});
    h.StepFrames(2);
    Pool& pool = *manager.FindPool("prefabs/coin");
    SceneObject& stranger = h.GetWorld().CreateObject("Stranger");
    manager.ReturnToPool(&stranger);
    manager.ReturnToPool(nullptr);
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_EQ(stranger.Parent(), nullptr);

    SceneObject* item = manager.Spawn(AssetReference("prefabs/coin"));
    EXPECT_TRUE(pool.ReturnItemToPool(item));
    // If the second return were accepted, the instance would be idle twice and two later spawns
    // could receive the same object.
    EXPECT_FALSE(pool.ReturnItemToPool(item)) << "a second return";
    EXPECT_EQ(pool.IdleCount(), 1u);
}

TEST_F(PoolTest, SpawnWithoutAPoolGivesNone) {
    PoolManager& manager = MakeManager({Item("prefabs/coin", 1)});
    h.StepFrames(2);
    // A reference without a key and a key that was never listed both give null, so callers must
    // check the result of Spawn.
    EXPECT_EQ(manager.Spawn(AssetReference()), nullptr);
    EXPECT_EQ(manager.Spawn(AssetReference("prefabs/spark")), nullptr);
}

TEST_F(PoolTest, ATemplateListedTwiceIsReportedWithItsKeyAndTheOtherPoolsAreStillMade) {
    PoolManager& manager =
        MakeManager({Item("prefabs/coin", 1), Item("prefabs/coin", 4), Item("prefabs/spark", 2)});
    h.StepFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'prefabs/coin' is listed twice"));
    // One idle instance, not four or five, shows that the second entry neither replaces nor
    // enlarges the first pool. Three entries thus leave two child pools.
    EXPECT_EQ(manager.FindPool("prefabs/coin")->IdleCount(), 1u) << "the first entry makes the pool";
    EXPECT_EQ(manager.FindPool("prefabs/spark")->IdleCount(), 2u);
    EXPECT_EQ(manager.Owner().Children().size(), 2u);
    EXPECT_TRUE(manager.IsLoadAssetCompleted->IsCcompleted);
}

TEST_F(PoolTest, ATemplateThatFailsToLoadStillFinishesAndHandsOutNothing) {
    PoolManager& manager = MakeManager({Item("prefabs/broken", 2), Item("prefabs/spark", 1)});
    h.StepFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pool 'prefabs/broken': the template did not load"));
    EXPECT_TRUE(manager.IsLoadAssetCompleted->IsCcompleted) << "a broken template must not hold waiters";
    // The failed pool yields null while the other one still works, so one bad template does not
    // stop the rest.
    EXPECT_EQ(manager.Spawn(AssetReference("prefabs/broken")), nullptr);
    EXPECT_NE(manager.Spawn(AssetReference("prefabs/spark")), nullptr);
}

TEST_F(PoolTest, WithNoPoolsTheFlagIsSetOnTheFirstFrame) {
    PoolManager& manager = MakeManager({});
    // Even with nothing to load, the flag waits for the manager's first frame and is not set when
    // the component is added.
    EXPECT_FALSE(manager.IsLoadAssetCompleted->IsCcompleted);
    h.StepFrames(1);
    EXPECT_TRUE(manager.IsLoadAssetCompleted->IsCcompleted);
}

TEST_F(PoolTest, PoolsAreReadFromContent) {
    ASSERT_TRUE(h.Load("scenes/pools"));
    h.StepFrames(2);
    // The scene created the manager, so the test holds no reference to it and reaches it through
    // the singleton.
    PoolManager* manager = PoolManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->FindPool("prefabs/coin")->IdleCount(), 2u);
    EXPECT_TRUE(manager->IsLoadAssetCompleted->IsCcompleted);
}

}  // namespace
}  // namespace MorvaneSdk::Core
