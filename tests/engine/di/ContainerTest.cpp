/*
 * Checks how a container of registered instances fills the fields that an object declares. Screen
 * lists its fields in DeclareInjected, and Container::Inject or a scope's InjectInto leads to that
 * call, with lookup by exact type. A type without a live instance gives an unset field or null,
 * not a failure.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/di/Injector.h"
#include "engine/di/LifetimeScope.h"

namespace {

class Audio : public engine::Component {};
class Camera : public engine::Component {};
struct Settings {
    int volume = 3;
};

class Screen : public engine::Component, public engine::Injectable {
  public:
    engine::Handle<Audio> _audio;
    engine::Handle<Camera> _camera;
    Settings* _settings = nullptr;
    // Left out of DeclareInjected although its type gets registered, to show that the type alone
    // does not cause a fill.
    engine::Handle<Audio> _notInjected;

    void DeclareInjected(engine::Injector& in) override {
        in.Fill(_audio);
        in.Fill(_camera);
        in.Fill(_settings);
    }
};

TEST(Container, FillsDeclaredFieldsByExactTypeAndLeavesOthers) {
    engine::World world;
    auto& o = world.CreateObject("services");
    Audio& audio = o.AddComponent<Audio>();
    Settings settings;
    engine::Container container;
    container.RegisterInstance(audio);
    container.RegisterInstance(settings);

    Screen& screen = o.AddComponent<Screen>();
    container.Inject(screen);
    EXPECT_EQ(screen._audio.Get(), &audio);
    EXPECT_FALSE(screen._camera) << "an unregistered type leaves the field unset";
    EXPECT_EQ(screen._settings, &settings);
    EXPECT_FALSE(screen._notInjected);
}

TEST(Container, DestroyedInstancesResolveAsNone) {
    engine::World world;
    auto& o = world.CreateObject("services");
    engine::Container container;
    container.RegisterInstance(o.AddComponent<Audio>());
    world.DestroyImmediate(o);
    // The registration outlives its instance: the type still counts as registered while Resolve
    // gives null.
    EXPECT_TRUE(container.IsRegistered<Audio>());
    EXPECT_EQ(container.Resolve<Audio>(), nullptr);
}

class TestScope : public engine::LifetimeScope {
  public:
    engine::Handle<Audio> audio;

  protected:
    void Configure(engine::Container& builder) override {
        if (audio)
            builder.RegisterInstance(*audio);
    }
};

TEST(LifetimeScope, BuildsItsContainerInItsCreationStep) {
    engine::World world;
    auto& o = world.CreateObject("scope");
    // Configure reads scope.audio when the container is built. Keeping the object inactive holds
    // that back until the field is set; activating it then builds the container.
    o.SetActive(false);
    Audio& audio = o.AddComponent<Audio>();
    TestScope& scope = o.AddComponent<TestScope>();
    scope.audio = audio;
    EXPECT_EQ(scope.GetContainer().Resolve<Audio>(), nullptr);
    o.SetActive(true);
    Screen& screen = world.CreateObject("screen").AddComponent<Screen>();
    scope.InjectInto(static_cast<engine::Component&>(screen));
    EXPECT_EQ(screen._audio.Get(), &audio);
    scope.InjectInto(static_cast<engine::Component&>(audio));  // not injectable: nothing happens
}

}  // namespace
