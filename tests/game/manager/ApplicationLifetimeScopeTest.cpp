/*
 * Checks how the lifetime scope hands a scene's central components to objects that ask for
 * injection. Scopes are found by key through static calls, so the registry is shared by everything
 * in the process and is not tied to one test's world. GameplayScene sets up a filled scope and a
 * Screen that asks during its creation step, while PlainRecord is injected by an explicit call.
 * The tests then cover missing keys, competing entries, a scene reload and a scope whose fields
 * were never set.
 */
#include <gtest/gtest.h>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/World.h"
#include "engine/di/Injector.h"
#include "game/controller/BottleController.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/AudioManager.h"
#include "game/manager/CameraManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/LoadAssetManager.h"
#include "game/manager/LoadSceneManager.h"
#include "game/ui/CanvasManager.h"

namespace {

using Upright::ApplicationLifetimeScope;
using Upright::GameScope;

// Asks for injection in its creation step, like the screens and level objects do.
class Screen : public engine::Component, public engine::Injectable {
  public:
    // Read once, in OnCreate, so another key has to be set before the creation step runs.
    GameScope scope = GameScope::Global;
    engine::Handle<Upright::GameManager> _gameManager;
    engine::Handle<Upright::AudioManager> _audioManager;
    engine::Handle<Upright::BottleController> _bottleCtrl;

    // Names the handles to be filled; the injector picks the component for each by the handle's
    // type. A handle it has nothing for stays unset.
    void DeclareInjected(engine::Injector& in) override {
        in.Fill(_gameManager);
        in.Fill(_audioManager);
        in.Fill(_bottleCtrl);
    }

  protected:
    void OnCreate() override { Upright::Inject(*this, scope); }
};

// Not a component, so it has no creation step to ask from; a test has to pass it to
// InjectCompoment itself.
struct PlainRecord : engine::Injectable {
    engine::Handle<Upright::CameraManager> _camManager;
    void DeclareInjected(engine::Injector& in) override { in.Fill(_camManager); }
};

// A gameplay scene: the scope first, then the central components, as the scene file orders them.
struct GameplayScene {
    explicit GameplayScene(engine::World& world) {
        // Holds back the creation steps until this constructor ends. Without it the scope would be
        // created inside AddComponent, before its fields below are set, and would report them as
        // missing.
        engine::World::ConstructionScope building(world);
        auto& root = world.CreateObject("Scope");
        scope = &root.AddComponent<ApplicationLifetimeScope>();
        auto& services = world.CreateObject("Services");
        scope->_gameManager = services.AddComponent<Upright::GameManager>();
        scope->_audioManager = services.AddComponent<Upright::AudioManager>();
        scope->_loadSceneManager = services.AddComponent<Upright::LoadSceneManager>();
        scope->_loadAssetManager = services.AddComponent<Upright::LoadAssetManager>();
        scope->_canvasManager = services.AddComponent<Upright::CanvasManager>();
        scope->_camManager = services.AddComponent<Upright::CameraManager>();
        scope->_bottleCtrl = services.AddComponent<Upright::BottleController>();
        // Comes after the scope, so that the scope is already registered when the screen's
        // OnCreate asks for injection.
        screen = &world.CreateObject("Screen").AddComponent<Screen>();
    }
    // Both pointers belong to the world and dangle once the scene is unloaded; after a reload only
    // those of the new scene may be used.
    ApplicationLifetimeScope* scope;
    Screen* screen;
};

TEST(ApplicationLifetimeScope, InjectsTheCentralComponentsIntoComponentsCreatedAfterIt) {
    engine::World world;
    GameplayScene scene(world);
    EXPECT_EQ(scene.screen->_gameManager.Get(), scene.scope->_gameManager.Get());
    EXPECT_EQ(scene.screen->_audioManager.Get(), scene.scope->_audioManager.Get());
    EXPECT_EQ(scene.screen->_bottleCtrl.Get(), scene.scope->_bottleCtrl.Get());
    EXPECT_EQ(world.GetTime().TargetFrameRate(), 60);

    PlainRecord record;
    ApplicationLifetimeScope::InjectCompoment(record, GameScope::Global);
    EXPECT_EQ(record._camManager.Get(), scene.scope->_camManager.Get());
}

TEST(ApplicationLifetimeScope, AKeyWithoutEntryLeavesFieldsUnset) {
    engine::World world;
    GameplayScene scene(world);
    auto& o = world.CreateObject("late");
    // An inactive object puts off the creation step of its components, which leaves time to change
    // the key before OnCreate reads it.
    o.SetActive(false);
    auto& screen = o.AddComponent<Screen>();
    screen.scope = GameScope::Gameplay;
    o.SetActive(true);
    // The Global scope could have filled this field, so staying unset shows that a missing key
    // does not fall back to another scope.
    EXPECT_FALSE(screen._gameManager);
}

TEST(ApplicationLifetimeScope, RegistryKeepsTheFirstEntryAndIgnoresAbsentRemovals) {
    engine::World world;
    GameplayScene scene(world);
    // Stands in for a scope and counts the requests that reach it, through either overload.
    struct Impostor : Upright::IResolveInjector {
        int calls = 0;
        void Inject(engine::Component&) override { ++calls; }
        void Inject(engine::Injectable&) override { ++calls; }
    } impostor;
    // Global is already taken by the scene's scope, so this second entry is dropped.
    ApplicationLifetimeScope::AddChildScope(GameScope::Global, &impostor);
    EXPECT_EQ(ApplicationLifetimeScope::FindScope(GameScope::Global), scene.scope);
    // There is no entry under Gameplay yet; the removal must do nothing and leave Global alone.
    ApplicationLifetimeScope::RemoveChildScope(GameScope::Gameplay, &impostor);
    EXPECT_EQ(ApplicationLifetimeScope::FindScope(GameScope::Global), scene.scope);

    // This key is free, so the entry is kept and the request below reaches the impostor exactly
    // once.
    ApplicationLifetimeScope::AddChildScope(GameScope::Gameplay, &impostor);
    PlainRecord record;
    ApplicationLifetimeScope::InjectCompoment(record, GameScope::Gameplay);
    EXPECT_EQ(impostor.calls, 1);
    // Removal goes by the key alone, so a null injector still clears the entry. This also keeps
    // the registry from pointing at the local impostor after the test.
    ApplicationLifetimeScope::RemoveChildScope(GameScope::Gameplay, nullptr);  // the injector is not compared
    EXPECT_EQ(ApplicationLifetimeScope::FindScope(GameScope::Gameplay), nullptr);
}

TEST(ApplicationLifetimeScope, ReloadingTheSceneServesTheNewScopeAndAGoneScopeServesNothing) {
    engine::World world;
    GameplayScene first(world);
    world.UnloadScene(world.ActiveScene());

    PlainRecord record;  // asking the destroyed scope must neither crash nor fill anything
    ApplicationLifetimeScope::InjectCompoment(record, GameScope::Global);
    EXPECT_FALSE(record._camManager);

    // The registry keeps the first entry under a key, so this works only if the unloaded scope no
    // longer holds Global.
    GameplayScene second(world);
    EXPECT_EQ(ApplicationLifetimeScope::FindScope(GameScope::Global), second.scope);
    EXPECT_EQ(second.screen->_gameManager.Get(), second.scope->_gameManager.Get());
}

TEST(ApplicationLifetimeScope, AnUnsetFieldIsReportedAndSkipped) {
    engine::World world;
    engine::MemoryLogSink log;
    // The warnings are expected here, so they are kept off the console; the memory sink still
    // records them.
    engine::Log::SetConsoleEnabled(false);
    // With no construction scope around it, the creation step runs at once and finds every field
    // unset.
    world.CreateObject("Scope").AddComponent<ApplicationLifetimeScope>();
    // The console switch is global, so it is turned back on for the tests that follow.
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "_bottleCtrl is not set"));
    // The scope answers for Global although its fields are empty, so the screen is created
    // normally and its handles simply stay unset.
    auto& screen = world.CreateObject("Screen").AddComponent<Screen>();
    EXPECT_FALSE(screen._gameManager);
}

}  // namespace
