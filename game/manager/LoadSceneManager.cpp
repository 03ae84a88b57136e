#include "game/manager/LoadSceneManager.h"

#include <utility>

#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Upright {

void LoadSceneManager::Describe(engine::TypeBuilder<LoadSceneManager>& t) {
    t.Field("_mapRef", &LoadSceneManager::_mapRef);
}

void LoadSceneManager::OnCreate() {
    LoadMapScene();
}

void LoadSceneManager::MarkCompleted() {
    IsLoadAllSceneCompleted->IsCcompleted = true;
}

void LoadSceneManager::LoadMapScene() {
    if (_mapRef.Empty()) {
        engine::Log::Warning("LoadSceneManager '" + Owner().Name() + "': no scene to load is set");
        MarkCompleted();
        return;
    }
    // The flag belongs to this component; the callbacks hold it, not the component, so a load that
    // ends after the component is gone touches nothing that was freed.
    auto flag = IsLoadAllSceneCompleted;
    const std::string key = _mapRef.Key();
    LoadScene(
        _mapRef, [flag](const engine::SceneLoadOperation&) { flag->IsCcompleted = true; },
        [flag, key](const std::string& error) {
            engine::Log::Error("The scene '" + key +
                               "' could not be loaded; the game goes on without it: " + error);
            flag->IsCcompleted = true;
        },
        true);
}

engine::SceneLoadOperation LoadSceneManager::LoadScene(const engine::AssetReference& sceneRef,
                                                       LoadedCallback loadCompleted,
                                                       FailedCallback failedCallback, bool isAutoActive) {
    return LoadScene(sceneRef.Key(), std::move(loadCompleted), std::move(failedCallback), isAutoActive);
}

engine::SceneLoadOperation LoadSceneManager::LoadScene(const std::string& sceneID,
                                                       LoadedCallback loadCompleted,
                                                       FailedCallback failedCallback, bool isAutoActive) {
    auto& scenes = GetWorld().Service<engine::SceneManager>();
    engine::SceneLoadOperation operation =
        scenes.LoadSceneAsync(sceneID, engine::SceneLoadMode::Additive, isAutoActive);
    auto finished = [loadCompleted = std::move(loadCompleted),
                     failedCallback = std::move(failedCallback)](const engine::SceneLoadOperation& op) {
        if (op.Status() == engine::AsyncStatus::Failed) {
            if (failedCallback)
                failedCallback(op.Error());
        } else if (loadCompleted) {
            loadCompleted(op);
        }
    };
    // An activated scene is what a caller of an automatic load waits for; a held one is handed over
    // as soon as it is loaded, so the caller can decide when to activate it.
    if (isAutoActive)
        operation.OnCompleted(std::move(finished));
    else
        operation.OnLoaded(std::move(finished));
    return operation;
}

void LoadSceneManager::UnloadScene(const engine::SceneLoadOperation& sceneOperation,
                                   std::function<void()> unloadCompleted) {
    if (engine::Scene* scene = sceneOperation.GetScene())
        GetWorld().Service<engine::SceneManager>().UnloadScene(*scene);
    if (unloadCompleted)
        unloadCompleted();
}

}  // namespace Upright
