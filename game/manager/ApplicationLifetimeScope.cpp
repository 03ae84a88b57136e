/*
 * Sets up the application-wide dependency container and keeps a registry of injectors by scope.
 * OnCreate builds the container, opens the registry and enters this object as the global scope.
 * Components and plain objects are then injected by looking up the requested scope, and a scope
 * that is absent or gone means no injection takes place.
 */
#include "game/manager/ApplicationLifetimeScope.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/controller/BottleController.h"
#include "game/manager/AudioManager.h"
#include "game/manager/CameraManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/LoadAssetManager.h"
#include "game/manager/LoadSceneManager.h"
#include "game/ui/CanvasManager.h"

namespace Upright {
namespace {

constexpr int kTargetFrameRate = 60;

template <class T>
void RegisterField(engine::Container& builder, const engine::Handle<T>& field, const char* name) {
    // An unset field costs a warning and leaves its type unregistered, while the remaining fields
    // are still registered.
    if (T* instance = field.Get()) {
        builder.RegisterInstance(*instance);
    } else {
        engine::Log::Warning(std::string("ApplicationLifetimeScope: ") + name +
                             " is not set; nothing is registered for it");
    }
}

}  // namespace

ApplicationLifetimeScope::~ApplicationLifetimeScope() = default;

void ApplicationLifetimeScope::Describe(engine::TypeBuilder<ApplicationLifetimeScope>& t) {
    t.Field("_gameManager", &ApplicationLifetimeScope::_gameManager);
    t.Field("_audioManager", &ApplicationLifetimeScope::_audioManager);
    t.Field("_loadSceneManager", &ApplicationLifetimeScope::_loadSceneManager);
    t.Field("_loadAssetManager", &ApplicationLifetimeScope::_loadAssetManager);
    t.Field("_canvasManager", &ApplicationLifetimeScope::_canvasManager);
    t.Field("_camManager", &ApplicationLifetimeScope::_camManager);
    t.Field("_bottleCtrl", &ApplicationLifetimeScope::_bottleCtrl);
}

// Runs inside BaseLifetimeScope::OnCreate, so these handles must already be filled in when that
// call is made.
void ApplicationLifetimeScope::Configure(engine::Container& builder) {
    RegisterField(builder, _gameManager, "_gameManager");
    RegisterField(builder, _audioManager, "_audioManager");
    RegisterField(builder, _loadSceneManager, "_loadSceneManager");
    RegisterField(builder, _loadAssetManager, "_loadAssetManager");
    RegisterField(builder, _canvasManager, "_canvasManager");
    RegisterField(builder, _camManager, "_camManager");
    RegisterField(builder, _bottleCtrl, "_bottleCtrl");
}

void ApplicationLifetimeScope::OnCreate() {
    BaseLifetimeScope::OnCreate();  // builds the container, which calls Configure
    // Starts a fresh, empty map and drops earlier entries. It must come before AddChildScope,
    // which does nothing while there is no map.
    _listScope.emplace();
    AddChildScope(GameScope::Global, this);
    GetWorld().GetTime().SetTargetFrameRate(kTargetFrameRate);
}

void ApplicationLifetimeScope::AddChildScope(GameScope scope, IResolveInjector* injector) {
    // The first injector registered for a scope stays; a later one for the same scope is ignored
    // until the entry is removed.
    if (!_listScope || _listScope->count(scope) > 0)
        return;
    ScopeEntry entry{injector, {}};
    // The registry holds a plain pointer and does not own the injector. For an engine object the
    // life token is kept beside it, so that a lookup can tell when the object has been destroyed.
    // An injector of another kind gets no token.
    if (auto* object = dynamic_cast<engine::Object*>(injector))
        entry.life = object->LifeToken();
    _listScope->emplace(scope, std::move(entry));
}

void ApplicationLifetimeScope::RemoveChildScope(GameScope scope, IResolveInjector* /*injector*/) {
    // Removing a scope that has no entry changes nothing.
    if (_listScope)
        _listScope->erase(scope);
}

IResolveInjector* ApplicationLifetimeScope::FindScope(GameScope scope) {
    if (!_listScope)
        return nullptr;
    auto it = _listScope->find(scope);
    // The entry's IsSet check comes before the pointer is handed out, so callers need only test
    // for null. No map, no entry and an entry that is not set all look the same to them.
    return (it != _listScope->end() && it->second.IsSet()) ? it->second.injector : nullptr;
}

void ApplicationLifetimeScope::InjectCompoment(engine::Component& component, GameScope scope) {
    // Without a usable scope the component is left as it was, and nothing is logged or returned to
    // tell the caller.
    if (IResolveInjector* injector = FindScope(scope))
        injector->Inject(component);
}

// The registry keeps the entry of a destroyed scope until the next scope replaces the map; such an
// entry is skipped here as well, instead of being called after its scope is gone.
void ApplicationLifetimeScope::InjectPlainObject(engine::Injectable& object, GameScope scope) {
    if (IResolveInjector* injector = FindScope(scope))
        injector->Inject(object);
}

}  // namespace Upright
