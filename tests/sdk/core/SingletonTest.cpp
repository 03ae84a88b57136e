/*
 * Checks the Singleton base for components: the first live instance of a type becomes Instance(),
 * and a later copy marks itself as duplicate and has its object removed. Instance() is reached
 * through the type, not through a world, so it must read as none once its object is destroyed.
 * Each test therefore builds its own world.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "sdk/core/Singleton.h"

namespace MorvaneSdk::GameTool::Testing {

class Manager : public Core::Singleton<Manager> {
  public:
    int ownCreationSteps = 0;
    bool sawDuplicate = false;
    void KeepAlive() { _isDontDestroyAndLoad = true; }

  protected:
    // The base step comes first because it settles which instance wins; only then is IsDuplicate()
    // read.
    void OnCreate() override {
        Singleton::OnCreate();
        ++ownCreationSteps;  // runs on copies too, as deriving types expect
        sawDuplicate = IsDuplicate();
    }
};

class Other : public Core::Singleton<Other> {};

namespace {

TEST(Singleton, FirstInstanceWinsAndCopiesRemoveTheirObject) {
    engine::World world;
    auto& first = world.CreateObject("first").AddComponent<Manager>();
    auto& secondObject = world.CreateObject("second");
    auto& second = secondObject.AddComponent<Manager>();
    // The reference to the object dangles once the copy is removed, so a handle is used to test
    // whether it still exists.
    engine::Handle<engine::SceneObject> secondHandle(secondObject);

    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(first.Owner().Name(), "MorvaneSdk.GameTool.Testing.Manager");
    EXPECT_EQ(secondObject.Name(), "second") << "a copy is not renamed";
    EXPECT_EQ(second.ownCreationSteps, 1);
    EXPECT_TRUE(second.sawDuplicate);
    // The copy is not removed inside AddComponent but by the time this step ends, which is why its
    // fields could still be read above.
    world.Step(1.0 / 60);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(Manager::Instance(), &first);
}

TEST(Singleton, DestroyedInstanceReadsNoneAndALaterCopyTakesOver) {
    engine::World world;
    auto& firstObject = world.CreateObject("first");
    firstObject.AddComponent<Manager>();
    // Destroys at once, without a step, so Instance() must already be null on the next line.
    world.DestroyImmediate(firstObject);
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto& next = world.CreateObject("next").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &next);
    EXPECT_FALSE(next.sawDuplicate);
}

TEST(Singleton, EachTypeHasItsOwnInstance) {
    engine::World world;
    auto& manager = world.CreateObject("a").AddComponent<Manager>();
    auto& other = world.CreateObject("b").AddComponent<Other>();
    EXPECT_EQ(Manager::Instance(), &manager);
    EXPECT_EQ(Other::Instance(), &other);
}

TEST(Singleton, KeepAliveInstanceSurvivesItsSceneBeingUnloaded) {
    engine::World world;
    auto& object = world.CreateObject("m");
    object.SetActive(false);  // the flag is set before the creation step, as the editor does
    auto& manager = object.AddComponent<Manager>();
    manager.KeepAlive();
    object.SetActive(true);
    world.UnloadScene(world.ActiveScene());
    EXPECT_EQ(Manager::Instance(), &manager);
    // The object now belongs to the persistent scene, so unloading the scene it was created in
    // does not take it along.
    EXPECT_EQ(object.GetScene(), &world.PersistentScene());
}

}  // namespace
}  // namespace MorvaneSdk::GameTool::Testing
