/*
 * Pins down the order in which a world calls the hooks of its components, from creation to
 * destruction. Spy components append their name and the hook to a journal owned by the test, the
 * world is stepped one frame at a time, and the journal is compared with an expected sequence or
 * searched for counts. Callbacks on a spy let a test create, deactivate or destroy things from
 * inside a hook. The later spies override only some of the per-frame hooks, to check that the
 * world lists and calls a component just for those its type overrides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using engine::Component;
using engine::SceneObject;
using engine::World;

// Records every hook it receives as "name:hook" into a shared journal.
class Spy : public Component {
  public:
    // Keeps a reference to the journal, which must outlive the component, because teardown of the
    // world still writes to it. The tests therefore declare the journal before the world, as
    // locals are destroyed in reverse order.
    Spy(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    // Run after the hook is journalled, so whatever they set off is recorded behind it. An unset
    // one is skipped, because calling an empty std::function throws.
    std::function<void()> onCreate, onUpdate, onDestroy;

  protected:
    void OnCreate() override {
        Note("create");
        if (onCreate)
            onCreate();
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnUpdate() override {
        Note("update");
        if (onUpdate)
            onUpdate();
    }
    void OnLateUpdate() override { Note("late"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override {
        Note("destroy");
        if (onDestroy)
            onDestroy();
    }

  private:
    void Note(const char* hook) { _journal.push_back(_name + ":" + hook); }
    std::vector<std::string>& _journal;
    std::string _name;
};

constexpr double kFrame = 1.0 / 50.0;  // one physics step per frame keeps journals short

TEST(Lifecycle, FullOrderFromCreationToDestruction) {
    std::vector<std::string> j;
    World world;
    SceneObject& o = world.CreateObject("o");
    o.AddComponent<Spy>(j, "a");
    EXPECT_EQ(j, (std::vector<std::string>{"a:create", "a:enable"}));
    world.Step(kFrame);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    // Only queues the object. It still gets physics, update and late update in the next frame, and
    // is disabled and destroyed at the end of that frame.
    world.Destroy(o);
    EXPECT_EQ(j.back(), "a:resume") << "destruction waits for the end of the frame";
    world.Step(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:physics", "a:update",
                                           "a:late", "a:pause", "a:resume", "a:physics", "a:update", "a:late",
                                           "a:disable", "a:destroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Lifecycle, ComponentCreatedDuringAFrameStartsOnTheNext) {
    std::vector<std::string> j;
    World world;
    SceneObject& o = world.CreateObject("o");
    Spy& a = o.AddComponent<Spy>(j, "a");
    a.onUpdate = [&] {
        // The first frame already counts as 1 while its updates run. Without this condition
        // another b would be added in every frame.
        if (world.GetTime().FrameCount() == 1)
            o.AddComponent<Spy>(j, "b");
    };
    world.Step(kFrame);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b:update"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b:create"), 1);
    j.clear();
    world.Step(kFrame);
    // b was created within frame 1, but its start comes at the head of frame 2, before that
    // frame's physics, so it then receives the full set of per-frame hooks.
    EXPECT_EQ(j, (std::vector<std::string>{"b:start", "a:physics", "b:physics", "a:update", "b:update",
                                           "a:late", "b:late"}));
}

TEST(Lifecycle, InactiveObjectDefersCreationAndDisabledComponentSkipsUpdates) {
    std::vector<std::string> j;
    World world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    parent.SetActive(false);
    Spy& spy = child.AddComponent<Spy>(j, "c");
    world.Step(kFrame);
    EXPECT_TRUE(j.empty()) << "nothing runs under an inactive parent";

    // Creation was held back while the parent was inactive and now runs inside this call, with no
    // frame in between.
    parent.SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"c:create", "c:enable"}));
    // Switched off before its first frame, so its start is still owed. That comes once the
    // component is enabled again, while creation is not repeated.
    spy.SetEnabled(false);
    world.Step(kFrame);
    EXPECT_EQ(j.back(), "c:disable") << "a disabled component never starts or updates";

    spy.SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(std::count(j.begin(), j.end(), "c:start"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "c:create"), 1) << "creation happens once";
}

TEST(Lifecycle, ConstructionScopeRunsCreationStepsInCreationOrderAfterItCloses) {
    std::vector<std::string> j;
    World world;
    {
        // Holds back the create and enable hooks until its destructor runs at the closing brace.
        // Each component then gets create and enable as a pair, rather than all creates before all
        // enables.
        World::ConstructionScope scope(world);
        SceneObject& first = world.CreateObject("first");
        first.AddComponent<Spy>(j, "first");
        SceneObject& second = world.CreateObject("second", &first);
        second.AddComponent<Spy>(j, "second");
        EXPECT_TRUE(j.empty());
    }
    EXPECT_EQ(j,
              (std::vector<std::string>{"first:create", "first:enable", "second:create", "second:enable"}));
}

TEST(Lifecycle, DestroyRemovesChildrenAndHandlesReadNone) {
    std::vector<std::string> j;
    World world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    parent.AddComponent<Spy>(j, "p");
    Spy& c = child.AddComponent<Spy>(j, "c");
    engine::Handle<SceneObject> childHandle(child);
    engine::Handle<Spy> spyHandle(c);
    bool sawSelfAlive = false;
    c.onDestroy = [&] { sawSelfAlive = static_cast<bool>(spyHandle); };

    world.Destroy(parent);
    EXPECT_TRUE(childHandle);
    world.Step(kFrame);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(spyHandle);
    EXPECT_TRUE(sawSelfAlive) << "handles still read live inside OnDestroy";
    EXPECT_EQ(world.ObjectCount(), 0u);
    // Children go before their parent; disables before destroys.
    std::vector<std::string> tail(j.end() - 4, j.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"p:disable", "c:disable", "c:destroy", "p:destroy"}));
}

TEST(Lifecycle, DestroyFromOnDestroyIsFlushedInTheSameFrame) {
    std::vector<std::string> j;
    World world;
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b");
    // Queues b while the queue is already being worked through. The single step below has to
    // remove both objects, so the flush must go on until no request is left.
    a.AddComponent<Spy>(j, "a").onDestroy = [&] { world.Destroy(b); };
    b.AddComponent<Spy>(j, "b");
    world.Destroy(a);
    world.Step(kFrame);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Lifecycle, DestroyingOneComponentKeepsItsObject) {
    std::vector<std::string> j;
    World world;
    SceneObject& o = world.CreateObject("o");
    Spy& a = o.AddComponent<Spy>(j, "a");
    o.AddComponent<Spy>(j, "b");
    world.Destroy(a);
    world.Step(kFrame);
    EXPECT_EQ(o.Components().size(), 1u);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:destroy"), 1);
    // Drops the first frame's entries, b's start among them, so that the comparison covers one
    // ordinary frame.
    j.clear();
    world.Step(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"b:physics", "b:update", "b:late"}));
}

TEST(Lifecycle, DeactivatingDuringUpdateStopsOthersThisFrame) {
    std::vector<std::string> j;
    World world;
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b");
    // a was added first and so updates first. By the time b's turn comes it is inactive, so the
    // world has to notice that in mid-frame rather than rely on what was live when the frame
    // began.
    a.AddComponent<Spy>(j, "a").onUpdate = [&] { b.SetActive(false); };
    b.AddComponent<Spy>(j, "b");
    world.Step(kFrame);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b:update"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b:disable"), 1);
}

TEST(Lifecycle, WorldTeardownDestroysEverything) {
    std::vector<std::string> j;
    {
        // The inner scope ends the world while the journal is still there to read. No frame is
        // stepped, so the destroy hook must come even for a component that never started.
        World world;
        world.CreateObject("o").AddComponent<Spy>(j, "a");
    }
    EXPECT_EQ(j.back(), "a:destroy");
}

}  // namespace

// Journals only its lifecycle: it overrides none of the per-frame hooks.
class DataSpy : public Component {
  public:
    DataSpy(std::vector<std::string>& journal, std::string name)
        : _journal(journal), _name(std::move(name)) {}

  protected:
    void OnDisable() override { Note("disable"); }
    void Note(const char* hook) { _journal.push_back(_name + ":" + hook); }

  private:
    std::vector<std::string>& _journal;
    std::string _name;
};

class LateSpy : public DataSpy {
  public:
    using DataSpy::DataSpy;

  private:
    void OnLateUpdate() override { Note("late"); }
};

class StepAndUpdateSpy : public DataSpy {
  public:
    using DataSpy::DataSpy;
    void OnUpdate() override { Note("update"); }

  protected:
    void OnPhysicsStep() override { Note("physics"); }
};

// Inherits its hooks without naming them.
class DerivedSpy : public StepAndUpdateSpy {
  public:
    using StepAndUpdateSpy::StepAndUpdateSpy;
};

// Private, protected and public overrides, inherited ones, and none at all, are all told apart.
using engine::FrameHooks;
using engine::kFrameHooksOf;
// Checked while compiling, so a wrong set of hooks stops the build before any test can run.
static_assert(kFrameHooksOf<DataSpy> == FrameHooks::None);
static_assert(kFrameHooksOf<LateSpy> == FrameHooks::LateUpdate);
static_assert(kFrameHooksOf<StepAndUpdateSpy> == (FrameHooks::PhysicsStep | FrameHooks::Update));
static_assert(kFrameHooksOf<DerivedSpy> == (FrameHooks::PhysicsStep | FrameHooks::Update));
static_assert(kFrameHooksOf<Spy> == FrameHooks::All);

TEST(Lifecycle, OnlyTheFrameHooksATypeOverridesAreCalledInTheOrderComponentsWentLive) {
    std::vector<std::string> j;
    World world;
    SceneObject& o = world.CreateObject("o");
    o.AddComponent<DataSpy>(j, "data");
    o.AddComponent<LateSpy>(j, "late");
    o.AddComponent<Spy>(j, "all");
    auto& update = o.AddComponent<DerivedSpy>(j, "update");
    world.Step(kFrame);
    // "all" and "update" override physics and update, "late" and "all" override late update, and
    // "data" overrides none, hence two entries in each list.
    EXPECT_EQ(world.FrameHookListLength(FrameHooks::PhysicsStep), 2u);
    EXPECT_EQ(world.FrameHookListLength(FrameHooks::Update), 2u);
    EXPECT_EQ(world.FrameHookListLength(FrameHooks::LateUpdate), 2u);
    j.clear();
    world.Step(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"all:physics", "update:physics", "all:update", "update:update",
                                           "late:late", "all:late"}));
    // Leaving and coming back keeps to the type's hooks.
    update.SetEnabled(false);
    // This component also went live last the first time, so rejoining at the end of the lists
    // leaves the expected order unchanged.
    update.SetEnabled(true);
    j.clear();
    world.Step(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"all:physics", "update:physics", "all:update", "update:update",
                                           "late:late", "all:late"}));
    o.SetActive(false);
    world.Step(kFrame);
    EXPECT_EQ(std::count(j.begin(), j.end(), "data:disable"), 1);
    EXPECT_EQ(j.back(), "update:disable");
    EXPECT_EQ(world.FrameHookListLength(FrameHooks::Update), 0u);
}
