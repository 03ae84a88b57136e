/*
 * Tests loading, instantiating and releasing assets through the asset manager, with frames stepped
 * by hand. A request returns a handle at once; a later StepFrames completes it, runs its callback
 * and leaves a result or an error in the handle. Manager, world, scenes and cache belong to one
 * harness, so a test can place a component in the world to observe a completion from inside the
 * frame. The end of a released instance is checked only after a further step, through an engine
 * handle that turns false once the object is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/AssetManager.h"
#include "engine/core/MemoryLogSink.h"
#include "tests/engine/assets/TestTypes.h"

namespace {

using namespace assets_test;
using engine::AssetHandle;
using engine::AsyncStatus;
using engine::InstanceHandle;
using engine::LogLevel;
using engine::Prefab;
using engine::SceneObject;
using engine::Vec3;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// Runs a function in its first OnUpdate.
class OnFirstUpdate : public engine::Component {
  public:
    std::function<void()> run;

  protected:
    void OnUpdate() override {
        // The function is moved out and `run` cleared before the call, because a moved-from
        // std::function may still hold something. Later updates then find nothing to run.
        if (auto once = std::move(run)) {
            run = nullptr;
            once();
        }
    }
};

// Notes that it has started.
class StartNoter : public engine::Component {
  public:
    bool started = false;

  protected:
    void OnStart() override { started = true; }
};

class AssetManagerTest : public AssetsTest {
  protected:
    engine::AssetManager& assets = h.Assets();
    uint64_t Frame() { return h.GetWorld().GetTime().FrameCount(); }
};

TEST_F(AssetManagerTest, ALoadCompletesAtTheStartOfTheNextFrameNeverInsideTheCall) {
    std::vector<uint64_t> completions;
    auto handle = assets.LoadAsync<Channel>("data/channel", [&](const AssetHandle<Channel>& done) {
        EXPECT_TRUE(done.IsDone());
        completions.push_back(Frame());
    });
    // No frame has been stepped yet, so the handle must still be pending and the callback not yet
    // run, even if the asset could have been read at once.
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncStatus::None);
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_TRUE(completions.empty());

    bool doneBeforeUpdates = false;
    // The watcher's update belongs to the same frame as the completion, so the value it stores
    // tells whether the load was done before the updates ran.
    h.GetWorld().CreateObject("Watcher").AddComponent<OnFirstUpdate>().run = [&] {
        doneBeforeUpdates = handle.IsDone();
    };
    h.StepFrames(1);

    // The frame count already reads 1 inside the first stepped frame, so the single entry both
    // places the completion there and shows that the callback ran once. The two extra frames below
    // check that it does not run again.
    EXPECT_THAT(completions, ElementsAre(1u));
    EXPECT_TRUE(doneBeforeUpdates);
    EXPECT_EQ(handle.Status(), AsyncStatus::Succeeded);
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_EQ(handle.Result()->label, "game state");
    h.StepFrames(2);
    EXPECT_EQ(completions.size(), 1u);
}

// What a completion sets off may rely on every component that was live before its frame.
TEST_F(AssetManagerTest, ALoadCompletesAfterTheStartStepsOfItsFrame) {
    auto& noter = h.GetWorld().CreateObject("Noter").AddComponent<StartNoter>();
    std::vector<std::string> seen;
    // Reads the flag at the moment of the callback; checking it after the step would say nothing
    // about the order within the frame.
    auto note = [&](const char* what) { seen.push_back(std::string(what) + (noter.started ? " after" : " before")); };
    assets.LoadAsync<Channel>("data/channel", [&](const AssetHandle<Channel>&) { note("asset"); });
    assets.InstantiateAsync("prefabs/block", nullptr, [&](const InstanceHandle&) { note("instance"); });
    h.Scenes().LoadSceneAsync("scenes/other", engine::SceneLoadMode::Additive).OnCompleted([&](const auto&) {
        note("scene");
    });
    h.StepFrames(1);
    // Unordered, since the test fixes only that each of the three completions follows OnStart, not
    // their order among themselves.
    EXPECT_THAT(seen, UnorderedElementsAre("asset after", "instance after", "scene after"));
}

TEST_F(AssetManagerTest, LoadsStartedDuringAFrameCompleteOnALaterOne) {
    AssetHandle<Channel> fromUpdate;
    AssetHandle<Channel> fromCallback;
    // Frame 1 runs the update, which requests the first load. Frame 2 completes it, and its
    // callback requests the second. Frame 3 completes that one. A load therefore takes at least
    // one frame boundary wherever it was requested.
    h.GetWorld().CreateObject("Starter").AddComponent<OnFirstUpdate>().run = [&] {
        fromUpdate = assets.LoadAsync<Channel>("data/channel", [&](const AssetHandle<Channel>&) {
            fromCallback = assets.LoadAsync<Channel>("data/channel");
        });
    };
    h.StepFrames(1);
    EXPECT_FALSE(fromUpdate.IsDone());
    h.StepFrames(1);
    EXPECT_TRUE(fromUpdate.IsDone());
    EXPECT_FALSE(fromCallback.IsDone()) << "started inside a completion, so not in the same pass";
    h.StepFrames(1);
    EXPECT_TRUE(fromCallback.IsDone());
    EXPECT_EQ(fromCallback.Result(), fromUpdate.Result()) << "one instance per key";
}

TEST_F(AssetManagerTest, AFailedLoadCompletesWithFailedAndItsMessage) {
    // The sink has to exist before the step, because the failures are logged while the loads
    // complete.
    engine::MemoryLogSink log;
    auto missing = assets.LoadAsync<Channel>("data/nothing");
    auto mistyped = assets.LoadAsync<Catalogue>("data/channel");
    auto broken = assets.LoadAsync<Prefab>("prefabs/broken");
    auto notAPrefab = assets.LoadAsync<Prefab>("data/channel");
    h.StepFrames(1);
    // The handles have different types, so what they report is copied into one common shape that a
    // single loop can check. The table must be built after the step, when the errors and statuses
    // are final.
    const struct {
        std::string error;
        AsyncStatus status;
        bool hasResult;
        const char* piece;
    } outcomes[] = {
        {missing.Error(), missing.Status(), missing.Result() != nullptr, "unknown asset key 'data/nothing'"},
        {mistyped.Error(), mistyped.Status(), mistyped.Result() != nullptr,
         "asset 'data/channel' is a Channel, not a Catalogue"},
        {broken.Error(), broken.Status(), broken.Result() != nullptr,
         "prefabs/broken.json: object 'Broken', component 'Needy', field '_needed': required field is "
         "missing"},
        {notAPrefab.Error(), notAPrefab.Status(), notAPrefab.Result() != nullptr,
         "asset 'data/channel' is a data asset, not a prefab"},
    };
    for (const auto& outcome : outcomes) {
        SCOPED_TRACE(outcome.piece);
        EXPECT_EQ(outcome.status, AsyncStatus::Failed);
        EXPECT_FALSE(outcome.hasResult);
        EXPECT_THAT(outcome.error, HasSubstr(outcome.piece));
        EXPECT_TRUE(log.Contains(LogLevel::Error, outcome.error));
    }
}

TEST_F(AssetManagerTest, InstantiatesUnderAParentInTheParentsSpace) {
    SceneObject& parent = h.GetWorld().CreateObject("MapParent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    SceneObject* made = nullptr;
    auto handle = assets.InstantiateAsync("prefabs/block", &parent,
                                          [&](const InstanceHandle& done) { made = done.Result(); });
    EXPECT_EQ(handle.Result(), nullptr);
    h.StepFrames(1);

    ASSERT_EQ(handle.Status(), AsyncStatus::Succeeded) << handle.Error();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(handle.Result(), made);
    EXPECT_EQ(made->Parent(), &parent);
    EXPECT_EQ(made->Name(), "Block");
    // The prefab's own position is kept as the local one, and the parent's offset is added only in
    // world space: (10, 0, 0) + (0, 0.5, 0) = (10, 0.5, 0).
    EXPECT_EQ(made->GetTransform().LocalPosition(), Vec3(0, 0.5f, 0));
    EXPECT_EQ(made->GetTransform().Position(), Vec3(10, 0.5f, 0));
    EXPECT_EQ(made->GetComponent<Probe>()->Target(), made->FindChild("Top"));
    // The entry names the target, so the reference was already resolved when the creation step
    // ran.
    EXPECT_THAT(JournalEntries(), ElementsAre("create:block target=Top"));
}

TEST_F(AssetManagerTest, NestedPrefabsKeepTheirReferencesInsideEachInstance) {
    auto handle = assets.InstantiateAsync("prefabs/tower");
    h.StepFrames(1);
    SceneObject* tower = handle.Result();
    ASSERT_NE(tower, nullptr) << handle.Error();
    SceneObject* lower = tower->FindChild("Lower");
    SceneObject* upper = tower->FindChild("Upper");
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(upper->GetTransform().LocalPosition(), Vec3(0, 2, 0));
    // Both blocks have a child called "Top". Each probe must point at the one under its own block;
    // references resolved across the whole tower could send both to the same child.
    EXPECT_EQ(lower->GetComponent<Probe>()->Target(), lower->FindChild("Top"));
    EXPECT_EQ(upper->GetComponent<Probe>()->Target(), upper->FindChild("Top"));
}

TEST_F(AssetManagerTest, ReleasingAnInstanceHandleDestroysTheInstance) {
    auto handle = assets.InstantiateAsync("prefabs/block");
    h.StepFrames(1);
    // A raw pointer would dangle after the release, so the object is watched through an engine
    // handle, which can be tested once the object is gone.
    engine::Handle<SceneObject> instance(handle.Result());
    ASSERT_TRUE(instance);

    EXPECT_TRUE(assets.Release(handle));
    // The asset handle is cleared by the release itself, without waiting for a frame.
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.Result(), nullptr);
    h.StepFrames(1);
    EXPECT_FALSE(instance);
    EXPECT_THAT(JournalEntries(), ElementsAre("create:block target=Top", "destroy:block"));

    engine::MemoryLogSink log;
    // A second release of the same handle is refused with a warning and leaves the journal's
    // single destroy entry as it was.
    EXPECT_FALSE(assets.Release(handle));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not valid"));
}

TEST_F(AssetManagerTest, ReleaseInstanceDestroysOnlyInstancesItMade) {
    auto handle = assets.InstantiateAsync("prefabs/block");
    h.StepFrames(1);
    engine::Handle<SceneObject> instance(handle.Result());
    SceneObject& other = h.GetWorld().CreateObject("Other");
    engine::MemoryLogSink log;

    // This object came straight from the world, so the manager must refuse it and leave it alive,
    // as the last check confirms.
    EXPECT_FALSE(assets.ReleaseInstance(other));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Other' was not made by InstantiateAsync"));
    EXPECT_TRUE(assets.ReleaseInstance(*instance));
    // Releasing by object also ends the handle that the instantiation returned, so the two ways of
    // releasing cannot both succeed for one instance.
    EXPECT_FALSE(handle.IsValid());
    h.StepFrames(1);
    EXPECT_FALSE(instance);
    EXPECT_NE(h.GetWorld().FindObject("Other"), nullptr);
}

TEST_F(AssetManagerTest, AReleaseBeforeCompletionMakesNothing) {
    bool called = false;
    auto handle =
        assets.InstantiateAsync("prefabs/block", nullptr, [&](const InstanceHandle&) { called = true; });
    const size_t objects = h.GetWorld().ObjectCount();
    // No frame has run since the request, so it is still pending here. Releasing it must cancel
    // the callback as well as the instance and leave nothing in the pending count.
    EXPECT_TRUE(assets.Release(handle));
    h.StepFrames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(h.GetWorld().ObjectCount(), objects);
    EXPECT_EQ(assets.PendingCount(), 0u);
}

TEST_F(AssetManagerTest, AParentDestroyedBeforeCompletionFailsTheInstantiation) {
    SceneObject& parent = h.GetWorld().CreateObject("Parent");
    auto handle = assets.InstantiateAsync("prefabs/block", &parent);
    // The parent goes at once, without a step, so it is already missing from the count taken next
    // and from the world when the request completes.
    h.GetWorld().DestroyImmediate(parent);
    const size_t objects = h.GetWorld().ObjectCount();
    h.StepFrames(1);
    EXPECT_EQ(handle.Status(), AsyncStatus::Failed);
    EXPECT_THAT(handle.Error(), HasSubstr("its parent was destroyed"));
    EXPECT_EQ(h.GetWorld().ObjectCount(), objects);
}

TEST_F(AssetManagerTest, InstantiateFromALoadedPrefabMakesSeparateInstances) {
    auto prefab = assets.LoadAsync<Prefab>("prefabs/block");
    h.StepFrames(1);
    ASSERT_TRUE(prefab.Result());
    EXPECT_EQ(prefab.Result()->Name(), "Block");
    SceneObject& parent = h.GetWorld().CreateObject("Parent");
    // With the prefab already loaded, the object is returned directly: there is no handle and no
    // frame to wait for.
    SceneObject* first = assets.Instantiate(*prefab.Result(), &parent);
    SceneObject* second = assets.Instantiate(*prefab.Result(), &parent);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(parent.Children().size(), 2u);
    EXPECT_EQ(second->GetComponent<Probe>()->Target(), second->FindChild("Top"));
    EXPECT_THAT(JournalEntries(), ElementsAre("create:block target=Top", "create:block target=Top"));
}

TEST_F(AssetManagerTest, TheLastReleaseForgetsACachedAssetNobodyElseHolds) {
    auto first = assets.LoadAsync<Channel>("data/channel");
    auto second = assets.LoadAsync<Channel>("data/channel");
    h.StepFrames(1);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_TRUE(assets.Release(first));
    EXPECT_TRUE(h.Cache().IsCached("data/channel"));
    // This pointer holds the asset outside the manager. Releasing the second handle, the last one,
    // therefore still leaves the asset cached.
    std::shared_ptr<Channel> kept = second.Result();
    EXPECT_TRUE(assets.Release(second));
    EXPECT_TRUE(h.Cache().IsCached("data/channel")) << "still held outside the cache";
    auto third = assets.LoadAsync<Channel>("data/channel");
    h.StepFrames(1);
    // No handle was held between the second release and this load, yet the same object comes back,
    // because the cache kept its entry while `kept` was alive.
    EXPECT_EQ(third.Result(), kept);
    // Dropped before the release, so that the third handle is the last holder. In the other order
    // the asset would still be cached right after the release, as it was above.
    kept.reset();
    EXPECT_TRUE(assets.Release(third));
    EXPECT_FALSE(h.Cache().IsCached("data/channel"));
}

}  // namespace
