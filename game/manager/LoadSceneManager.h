#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/assets/SceneLoadOperation.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "sdk/core/CompletedChecking.h"

namespace Upright {

// Loads one further scene (_mapRef) into the gameplay scene when it is created and raises
// IsLoadAllSceneCompleted for the loading screen. A failed or missing scene is logged as an error and
// still raises the flag: the player goes on without the extra scene instead of waiting behind the
// loading screen for ever. Also loads scenes additively by reference or key, and unloads them.
class LoadSceneManager : public engine::Component {
  public:
    using LoadedCallback = std::function<void(const engine::SceneLoadOperation&)>;
    using FailedCallback = std::function<void(const std::string&)>;

    static void Describe(engine::TypeBuilder<LoadSceneManager>& t);

    void LoadMapScene();
    // Adds a scene to the open ones. With isAutoActive false, loadCompleted receives the loaded,
    // not yet activated operation; SetAllowActivation(true) builds it on a later frame.
    engine::SceneLoadOperation LoadScene(const engine::AssetReference& sceneRef, LoadedCallback loadCompleted,
                                         FailedCallback failedCallback, bool isAutoActive);
    engine::SceneLoadOperation LoadScene(const std::string& sceneID, LoadedCallback loadCompleted,
                                         FailedCallback failedCallback, bool isAutoActive);
    // Unloads the scene of the operation (if it still exists) and then calls unloadCompleted.
    void UnloadScene(const engine::SceneLoadOperation& sceneOperation, std::function<void()> unloadCompleted);

    std::shared_ptr<MorvaneSdk::Core::CompletedChecking> IsLoadAllSceneCompleted =
        std::make_shared<MorvaneSdk::Core::CompletedChecking>();

  protected:
    void OnCreate() override;

  private:
    void MarkCompleted();

    engine::AssetReference _mapRef;
};

}  // namespace Upright
