/*
 * Checks which objects a world drops when a scene is unloaded, which ones its finders return, and
 * which layers an object accepts. New root objects land in the scene that is active at that
 * moment, so the tests switch scenes between creations and use handles to see who survived.
 */
#include <gtest/gtest.h>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/World.h"

namespace {

TEST(Scenes, UnloadDestroysOnlyThatScenesObjects) {
    engine::World world;
    engine::Scene& first = world.ActiveScene();
    engine::Scene& second = world.CreateScene("second");
    auto& a = world.CreateObject("a");
    world.SetActiveScene(second);
    auto& b = world.CreateObject("b");
    auto& bChild = world.CreateObject("bChild", &b);
    EXPECT_EQ(bChild.GetScene(), &second);
    engine::Handle<engine::SceneObject> ha(a), hb(b);

    // Destroys the scene's objects within the call: the handle is already dead although no frame
    // has been stepped.
    world.UnloadScene(first);
    EXPECT_FALSE(ha);
    EXPECT_TRUE(hb);
    EXPECT_EQ(&world.ActiveScene(), &second);
    EXPECT_EQ(second.RootObjects(), std::vector<engine::SceneObject*>{&b});
}

TEST(Scenes, SurvivorsStayWhenTheirSceneUnloads) {
    engine::World world;
    auto& keeper = world.CreateObject("keeper");
    auto& child = world.CreateObject("child", &keeper);
    world.KeepAcrossSceneLoads(child);  // a child keeps its whole root
    engine::Handle<engine::SceneObject> h(keeper);
    world.UnloadScene(world.ActiveScene());
    EXPECT_TRUE(h);
    EXPECT_EQ(keeper.GetScene(), &world.PersistentScene());

    engine::MemoryLogSink log;
    // The console switch is global, so it is turned back on once the expected warning is out. The
    // memory sink still receives entries meanwhile.
    engine::Log::SetConsoleEnabled(false);
    world.UnloadScene(world.PersistentScene());
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(h);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot be unloaded"));
}

TEST(Scenes, FindersSkipObjectsAwaitingDestruction) {
    engine::World world;
    auto& a = world.CreateObject("target");
    a.SetTag("Finish");
    EXPECT_EQ(world.FindObject("target"), &a);
    EXPECT_EQ(world.FindObjectWithTag("Finish"), &a);
    // No frame is stepped after this, so the object is only queued and the finders have to leave
    // it out themselves.
    world.Destroy(a);
    EXPECT_EQ(world.FindObject("target"), nullptr);
    EXPECT_EQ(world.FindObjectWithTag("Finish"), nullptr);
}

TEST(Objects, LayerOutsideRangeIsRefused) {
    engine::World world;
    engine::MemoryLogSink log;
    engine::Log::SetConsoleEnabled(false);
    auto& o = world.CreateObject("o");
    o.SetLayer(31);
    // Refused values leave the layer at 31, and a count of two warnings shows that 31 itself was
    // accepted silently.
    o.SetLayer(32);
    o.SetLayer(-1);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(o.Layer(), 31);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

}  // namespace
