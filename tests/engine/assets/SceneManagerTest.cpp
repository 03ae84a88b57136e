/*
 * Drives scene loading through the harness and the scene manager and checks the world around it:
 * which scene is active, which objects exist and in what order the journal saw them created and
 * destroyed. An asynchronous load is followed through its operation: reading ends first and fires
 * the loaded callback, then activation, once allowed, creates the scene and fires the completed
 * callback. Activation happens at the start of a frame or when due loads are completed by hand. A
 * failed load ends at the first stage and leaves the world as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/core/MemoryLogSink.h"
#include "tests/engine/assets/TestTypes.h"

namespace {

using namespace assets_test;
using engine::AsyncStatus;
using engine::SceneLoadMode;
using engine::SceneLoadOperation;
using engine::World;
using testing::ElementsAre;
using testing::HasSubstr;

class SceneManagerTest : public AssetsTest {
  protected:
    // Both references point into the base fixture's harness, which is constructed before these
    // initialisers run.
    engine::SceneManager& scenes = h.Scenes();
    World& world = h.GetWorld();
    uint64_t Frame() { return world.GetTime().FrameCount(); }
};

TEST_F(SceneManagerTest, LoadReturnsTheNamedSceneMadeActive) {
    auto scene = h.Load("scenes/plain");
    ASSERT_TRUE(scene) << scene.Error();
    EXPECT_EQ(scene.Value()->Name(), "Plain");
    EXPECT_EQ(scene.Value()->Key(), "scenes/plain");
    EXPECT_EQ(&world.ActiveScene(), scene.Value());
    EXPECT_EQ(world.FindObject("PlainObject")->GetScene(), scene.Value());
    auto unnamed = h.Load("scenes/order");
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed.Value()->Name(), "order") << "a file without a name takes its key's last segment";
}

TEST_F(SceneManagerTest, SingleUnloadsTheOtherScenesBeforeTheNewOneIsCreatedButKeepsSurvivors) {
    ASSERT_TRUE(h.Load("scenes/plain"));
    engine::SceneObject& survivor = world.CreateObject("Survivor");
    // Without this mark the single load below could take the survivor along with the scenes it
    // unloads.
    world.KeepAcrossSceneLoads(survivor);

    ASSERT_TRUE(h.Load("scenes/other", SceneLoadMode::Single));

    EXPECT_EQ(world.FindObject("PlainObject"), nullptr);
    EXPECT_EQ(world.FindScene("Plain"), nullptr);
    EXPECT_EQ(world.ActiveScene().Name(), "Other");
    EXPECT_NE(world.FindObject("Survivor"), nullptr);
    // destroy:plain comes before create:other, so the creation steps of the new scene do not meet
    // the old scene's probe.
    EXPECT_THAT(JournalEntries(), ElementsAre("create:plain", "destroy:plain", "create:other"));
}

// 60 fps frames over 50 Hz physics: one frame leaves a part-step due, which an additive scene
// inherits and a single one does not.
TEST_F(SceneManagerTest, ASingleSceneStartsOnAFreshPhysicsClock) {
    struct PhysicsSteps : engine::Component {
        int* count = nullptr;
        void OnPhysicsStep() override { ++*count; }
    };
    for (const SceneLoadMode mode : {SceneLoadMode::Single, SceneLoadMode::Additive}) {
        engine::Harness harness(FixtureRoot());
        RegisterTestTypes(harness.Registry());
        ASSERT_TRUE(harness.Load("scenes/plain"));
        harness.StepFrames(1);  // 1/60 s of a 1/50 s step is due
        ASSERT_TRUE(harness.Load("scenes/other", mode));
        int steps = 0;
        // The pointer must be set before the next frame, since OnPhysicsStep writes through it
        // unchecked.
        harness.GetWorld().CreateObject("counter").AddComponent<PhysicsSteps>().count = &steps;
        harness.StepFrames(1);
        // Two frames make 1/30 s, about 0.033, which passes one step of 0.02 s, so the additive
        // scene gets 1. With the clock reset, the one frame of about 0.017 s is short of a step
        // and the count stays 0.
        EXPECT_EQ(steps, mode == SceneLoadMode::Single ? 0 : 1)
            << (mode == SceneLoadMode::Single ? "single" : "additive");
    }
}

TEST_F(SceneManagerTest, ADueActivationCanBeCompletedBetweenFrames) {
    ASSERT_TRUE(h.Load("scenes/plain"));
    // The final false withholds activation, so the load can be read but does not become due until
    // SetAllowActivation.
    SceneLoadOperation op = scenes.LoadSceneAsync("scenes/other", SceneLoadMode::Single, false);
    EXPECT_FALSE(scenes.HasActivationDue());
    h.StepFrames(3);
    EXPECT_FALSE(scenes.HasActivationDue()) << "read, but not allowed to activate";
    op.SetAllowActivation(true);
    EXPECT_TRUE(scenes.HasActivationDue());
    const uint64_t frame = Frame();
    scenes.CompleteDueLoads();
    EXPECT_EQ(Frame(), frame) << "no frame was stepped";
    EXPECT_TRUE(op.IsDone());
    EXPECT_NE(world.FindObject("OtherObject"), nullptr);
    EXPECT_EQ(world.FindObject("PlainObject"), nullptr);
    EXPECT_FALSE(scenes.HasActivationDue());
    EXPECT_THAT(JournalEntries(), ElementsAre("create:plain", "destroy:plain", "create:other"));
}

TEST_F(SceneManagerTest, AdditiveAddsTheSceneAndKeepsTheActiveOne) {
    ASSERT_TRUE(h.Load("scenes/plain"));
    auto other = h.Load("scenes/other", SceneLoadMode::Additive);
    ASSERT_TRUE(other);
    EXPECT_NE(world.FindObject("PlainObject"), nullptr);
    EXPECT_EQ(world.FindObject("OtherObject")->GetScene(), other.Value());
    EXPECT_EQ(world.ActiveScene().Name(), "Plain");

    EXPECT_TRUE(scenes.UnloadScene(*other.Value()));
    EXPECT_EQ(world.FindObject("OtherObject"), nullptr);
    EXPECT_NE(world.FindObject("PlainObject"), nullptr);
    // The persistent scene cannot be unloaded; the call reports this with false.
    EXPECT_FALSE(scenes.UnloadScene(world.PersistentScene()));
}

TEST_F(SceneManagerTest, AnAsyncLoadWaitsForActivationWhenAsked) {
    ASSERT_TRUE(h.Load("scenes/plain"));
    std::vector<std::string> events;
    SceneLoadOperation op = scenes.LoadSceneAsync("scenes/other", SceneLoadMode::Single, false);
    op.OnLoaded([&](const SceneLoadOperation&) { events.push_back("loaded@" + std::to_string(Frame())); });
    op.OnCompleted([&](const SceneLoadOperation& done) {
        events.push_back("completed@" + std::to_string(Frame()) + " " + done.GetScene()->Name());
    });
    EXPECT_FLOAT_EQ(op.Progress(), 0.0f);
    EXPECT_FALSE(op.IsLoaded());

    h.StepFrames(3);
    EXPECT_TRUE(op.IsLoaded());
    EXPECT_FALSE(op.IsDone());
    // Progress stops at 0.9 while activation is withheld and reaches 1 when the scene exists.
    EXPECT_FLOAT_EQ(op.Progress(), 0.9f);
    EXPECT_EQ(op.Status(), AsyncStatus::None);
    EXPECT_EQ(op.GetScene(), nullptr);
    EXPECT_EQ(world.FindObject("OtherObject"), nullptr);
    EXPECT_NE(world.FindObject("PlainObject"), nullptr);

    op.SetAllowActivation(true);
    EXPECT_EQ(world.FindObject("OtherObject"), nullptr)
        << "activation happens at the start of the next frame";
    h.StepFrames(1);
    EXPECT_TRUE(op.IsDone());
    EXPECT_FLOAT_EQ(op.Progress(), 1.0f);
    EXPECT_EQ(op.Status(), AsyncStatus::Succeeded);
    EXPECT_EQ(op.GetScene(), &world.ActiveScene());
    EXPECT_EQ(world.FindObject("PlainObject"), nullptr);
    // Reading ended in frame 1, the first of the three steps; activation was allowed after frame 3
    // and so took place in frame 4.
    EXPECT_THAT(events, ElementsAre("loaded@1", "completed@4 Other"));
    EXPECT_THAT(JournalEntries(), ElementsAre("create:plain", "destroy:plain", "create:other"));
}

TEST_F(SceneManagerTest, AnAsyncLoadActivatedOnLoadIsDoneOnTheNextFrame) {
    // Activation is allowed by default: no third argument is given, yet one frame is enough.
    SceneLoadOperation op = scenes.LoadSceneAsync("scenes/other", SceneLoadMode::Additive);
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(world.FindObject("OtherObject"), nullptr);
    h.StepFrames(1);
    EXPECT_TRUE(op.IsDone());
    ASSERT_NE(op.GetScene(), nullptr);
    EXPECT_EQ(world.FindObject("OtherObject")->GetScene(), op.GetScene());
}

TEST_F(SceneManagerTest, AFailingAsyncLoadReportsItsErrorAndChangesNothing) {
    ASSERT_TRUE(h.Load("scenes/plain"));
    // With activation withheld a failure must still finish the operation, since there is nothing
    // left to activate.
    for (bool activateOnLoad : {true, false}) {
        SCOPED_TRACE(activateOnLoad);
        const size_t objects = world.ObjectCount();
        const size_t sceneCount = world.Scenes().size();
        engine::MemoryLogSink log;
        bool loadEnded = false;
        SceneLoadOperation op = scenes.LoadSceneAsync("bad/mistyped", SceneLoadMode::Single, activateOnLoad);
        op.OnLoaded([&](const SceneLoadOperation&) { loadEnded = true; });
        h.StepFrames(1);
        EXPECT_TRUE(loadEnded) << "the load notification comes whatever the outcome";
        EXPECT_TRUE(op.IsDone());
        // Stays false although the callback above has fired: the callback marks the end of
        // reading, not its success.
        EXPECT_FALSE(op.IsLoaded());
        EXPECT_EQ(op.Status(), AsyncStatus::Failed);
        EXPECT_THAT(op.Error(),
                    HasSubstr("bad/mistyped.json: object 'Holder' (id \"holder\"), component 'AllKinds', "
                              "field '_count'"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, op.Error()));
        EXPECT_EQ(world.ObjectCount(), objects);
        EXPECT_EQ(world.Scenes().size(), sceneCount);
        EXPECT_EQ(world.ActiveScene().Name(), "Plain");
    }
    // A lone entry after two failed single loads: the old scene was not destroyed.
    EXPECT_THAT(JournalEntries(), ElementsAre("create:plain"));
}

}  // namespace
