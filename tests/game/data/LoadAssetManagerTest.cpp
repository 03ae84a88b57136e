/*
 * Checks the cache that loads the bottle body prefabs of a scene's database and makes instances of
 * them on request. Loading the scene queues the loads, a stepped frame lets them finish, and only
 * then does the completed flag rise and a lookup return an instance. Most tests follow that order:
 * LoadCache, one frame, then GetBottleBodyWithID. The fixture data includes a prefab that is
 * refused, so failure is covered beside success. The last tests destroy the cache after and during
 * loading to see who owns what.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "game/data/DataTypes.h"
#include "game/manager/LoadAssetManager.h"

namespace {

using Upright::LoadAssetManager;

// The fixture database lists body_a, body_broken (refused when read) and body_b, with IDs that are
// not their positions.
class LoadAssetManagerTest : public ::testing::Test {
  protected:
    LoadAssetManagerTest() : harness(UPRIGHT_SOURCE_DIR "/tests/fixtures/data") {
        Upright::RegisterDataTypes(harness.Registry());
        harness.Registry().RegisterComponent<LoadAssetManager>("LoadAssetManager");
    }

    // Loads the scene and returns its cache component, or null when the Cache object or the
    // component is absent, so callers assert on the result before using it. No frame is stepped
    // here, which leaves the loads pending for the caller.
    LoadAssetManager* LoadCache(const std::string& scene) {
        auto loaded = harness.Load("scenes/" + scene);
        EXPECT_TRUE(loaded) << loaded.Error();
        engine::SceneObject* object = harness.GetWorld().FindObject("Cache");
        return object ? object->GetComponent<LoadAssetManager>() : nullptr;
    }
    static bool Completed(const LoadAssetManager& cache) {
        return cache.IsLoadAllAssetCompleted->IsCcompleted;
    }
    engine::Transform& Holder() { return harness.GetWorld().FindObject("Holder")->GetTransform(); }

    // Declared before the harness, so it is already listening while the harness is built and still
    // there while it is torn down.
    engine::MemoryLogSink log;
    engine::Harness harness;
};

TEST_F(LoadAssetManagerTest, FlagRisesOnceEveryLoadHasEndedAFailedOneIncluded) {
    LoadAssetManager* cache = LoadCache("cache_bodies");
    ASSERT_NE(cache, nullptr);
    EXPECT_FALSE(Completed(*cache));
    EXPECT_FALSE(cache->IsLoadAllAsset());
    EXPECT_EQ(cache->GetBottleBodyWithID(0, &Holder()), nullptr) << "still loading";

    harness.StepFrames(1);
    EXPECT_TRUE(Completed(*cache));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "body_broken"));
}

TEST_F(LoadAssetManagerTest, CheckWaitsForTheLastUnfinishedHandle) {
    engine::AssetManager& assets = harness.Assets();
    std::vector<LoadAssetManager::AssetHandle> handles;
    // An empty list counts as loaded, since no handle in it is unfinished.
    EXPECT_TRUE(LoadAssetManager::IsCheckAssetLoaded(handles));

    handles.push_back(assets.LoadAsync<engine::Prefab>("prefabs/body_broken"));
    EXPECT_FALSE(LoadAssetManager::IsCheckAssetLoaded(handles));
    harness.StepFrames(1);
    // Pins the status first, so the next check really shows that a failed load counts as ended.
    ASSERT_EQ(handles[0].Status(), engine::AsyncStatus::Failed);
    EXPECT_TRUE(LoadAssetManager::IsCheckAssetLoaded(handles));

    handles.push_back(assets.LoadAsync<engine::Prefab>("prefabs/body_a"));
    // The list now holds one failed and one pending handle; a single pending one is enough to keep
    // the answer false.
    EXPECT_FALSE(LoadAssetManager::IsCheckAssetLoaded(handles));
    harness.StepFrames(1);
    EXPECT_TRUE(LoadAssetManager::IsCheckAssetLoaded(handles));
}

TEST_F(LoadAssetManagerTest, NothingToLoadCompletesOnTheFirstFrame) {
    struct Case {
        const char* scene;
        size_t warnings;  // a scene without a database says so
    };
    for (const Case& c : {Case{"cache_no_bodies", 0}, Case{"cache_unset", 1}}) {
        SCOPED_TRACE(c.scene);
        // The log is shared by both scenes, so each case compares the growth of the count and not
        // its total.
        const size_t warningsBefore = log.Count(engine::LogLevel::Warning);
        LoadAssetManager* cache = LoadCache(c.scene);
        ASSERT_NE(cache, nullptr);
        // Even with nothing to load the flag waits for the first frame, so code that reads it
        // right after the scene loads sees false.
        EXPECT_FALSE(Completed(*cache));
        harness.StepFrames(1);
        EXPECT_TRUE(Completed(*cache));
        EXPECT_EQ(cache->GetBottleBodyWithID(0, nullptr), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) - warningsBefore, c.warnings);
    }
}

TEST_F(LoadAssetManagerTest, BodiesAreFoundByPositionUnderTheGivenParent) {
    LoadAssetManager* cache = LoadCache("cache_bodies");
    ASSERT_NE(cache, nullptr);
    harness.StepFrames(1);
    struct Case {
        int id;
        const char* name;  // nullptr: no instance
    };
    // The argument is a position in the database list: 0 and 2 are the good bodies, 1 is the
    // refused one, and 3 and -1 lie outside the three entries. A lookup by the entries' own IDs
    // would give other results.
    for (const Case& c :
         {Case{0, "Body A"}, Case{1, nullptr}, Case{2, "Body B"}, Case{3, nullptr}, Case{-1, nullptr}}) {
        SCOPED_TRACE(c.id);
        engine::SceneObject* body = cache->GetBottleBodyWithID(c.id, &Holder());
        if (!c.name) {
            EXPECT_EQ(body, nullptr);
            continue;
        }
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->Name(), c.name);
        EXPECT_EQ(body->GetTransform().Parent(), &Holder());
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "asset 1 ('prefabs/body_broken') failed to load"));
    engine::SceneObject* placed = cache->GetBottleBodyWithID(0, &Holder());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetTransform().Position(), engine::Vec3(10.0f, 0.5f, 0.0f))
        << "kept in the parent's space";
}

TEST_F(LoadAssetManagerTest, EachCallMakesItsOwnInstance) {
    LoadAssetManager* cache = LoadCache("cache_bodies");
    ASSERT_NE(cache, nullptr);
    harness.StepFrames(1);
    // With a null parent the instance is placed at the root.
    engine::SceneObject* first = cache->GetBottleBodyWithID(2, nullptr);
    engine::SceneObject* second = cache->GetBottleBodyWithID(2, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Name(), second->Name());
    EXPECT_EQ(first->GetTransform().Parent(), nullptr);
}

TEST_F(LoadAssetManagerTest, DestructionReleasesTheLoadsButLeavesHandedOutInstances) {
    LoadAssetManager* cache = LoadCache("cache_bodies");
    ASSERT_NE(cache, nullptr);
    harness.StepFrames(1);
    // A handle and not a raw pointer, so that the test can ask after the destruction whether the
    // instance still exists.
    engine::Handle<engine::SceneObject> body(cache->GetBottleBodyWithID(0, &Holder()));
    // Shows that the prefabs were cached, without which their absence below would prove nothing
    // about the release.
    ASSERT_TRUE(harness.Cache().IsCached("prefabs/body_a"));
    ASSERT_TRUE(harness.Cache().IsCached("prefabs/body_b"));

    harness.GetWorld().Destroy(cache->Owner());
    // Destroy is followed by a frame before the checks, whereas the next test uses
    // DestroyImmediate to act before any frame has run.
    harness.StepFrames(1);
    EXPECT_FALSE(harness.Cache().IsCached("prefabs/body_a"));
    EXPECT_FALSE(harness.Cache().IsCached("prefabs/body_b"));
    EXPECT_TRUE(body);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "no handle is released twice";
}

TEST_F(LoadAssetManagerTest, DestructionWhileLoadingDropsTheLoads) {
    LoadAssetManager* cache = LoadCache("cache_bodies");
    ASSERT_NE(cache, nullptr);
    harness.GetWorld().DestroyImmediate(cache->Owner());
    // Gives any load that was not dropped the chance to run and show itself in the checks below.
    harness.StepFrames(1);
    EXPECT_EQ(harness.Assets().PendingCount(), 0u);
    EXPECT_FALSE(harness.Cache().IsCached("prefabs/body_a"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "body_broken")) << "the broken body was never read";
}

}  // namespace
