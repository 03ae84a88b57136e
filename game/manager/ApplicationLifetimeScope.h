#pragma once

#include <map>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "game/manager/BaseLifetimeScope.h"
#include "game/manager/GameScope.h"

namespace Upright {

class GameManager;
class AudioManager;
class LoadSceneManager;
class LoadAssetManager;
class CanvasManager;
class CameraManager;
class BottleController;

// The gameplay scene's scope: registers the scene's seven central components and serves injection
// to every component that asks for the Global scope. It must be the first component of its scene to
// be created, since the others ask for injection in their own creation step.
class ApplicationLifetimeScope : public BaseLifetimeScope {
  public:
    ~ApplicationLifetimeScope() override;

    static void AddChildScope(GameScope scope, IResolveInjector* injector);
    static void RemoveChildScope(GameScope scope, IResolveInjector* injector);
    static void InjectCompoment(engine::Component& component, GameScope scope);
    template <class T>
    requires(std::is_base_of_v<engine::Injectable, T> &&
             !std::is_base_of_v<engine::Component, T>) static void InjectCompoment(T& object,
                                                                                   GameScope scope) {
        InjectPlainObject(object, scope);
    }

    // The registered scope for a key, or none (also once that scope has been destroyed).
    static IResolveInjector* FindScope(GameScope scope);

    static void Describe(engine::TypeBuilder<ApplicationLifetimeScope>& t);

    engine::Handle<GameManager> _gameManager;
    engine::Handle<AudioManager> _audioManager;
    engine::Handle<LoadSceneManager> _loadSceneManager;
    engine::Handle<LoadAssetManager> _loadAssetManager;
    engine::Handle<CanvasManager> _canvasManager;
    engine::Handle<CameraManager> _camManager;
    engine::Handle<BottleController> _bottleCtrl;

  protected:
    void Configure(engine::Container& builder) override;
    void OnCreate() override;

  private:
    struct ScopeEntry {
        IResolveInjector* injector = nullptr;
        std::shared_ptr<bool> life;  // set when the injector is an engine object
        bool IsSet() const { return injector && (!life || *life); }
    };
    static void InjectPlainObject(engine::Injectable& object, GameScope scope);

    // Absent until the first application scope is created; replaced by every later one.
    static inline std::optional<std::map<GameScope, ScopeEntry>> _listScope;
};

// Shorthand every component can use in its creation step: ask the scope registry to fill its fields.
inline void Inject(engine::Component& component, GameScope scope) {
    ApplicationLifetimeScope::InjectCompoment(component, scope);
}

}  // namespace Upright
