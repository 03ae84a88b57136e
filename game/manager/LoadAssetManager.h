#pragma once

#include <memory>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "game/data/GameAssetDatabase.h"
#include "sdk/core/CompletedChecking.h"

namespace engine {
class AssetManager;
class SceneObject;
class Transform;
}  // namespace engine

namespace Upright {

// The asset cache: loads the game asset database's bottle bodies in the background as soon as it is
// created, raises IsLoadAllAssetCompleted once every load has finished (a failed one counts as
// finished, so a broken asset cannot hold the loading screen), hands out instances of the loaded
// templates by list position, and releases the loads when it is destroyed. Instances handed out
// belong to their callers.
class LoadAssetManager : public engine::Component {
  public:
    using AssetHandle = engine::AssetHandle<engine::Prefab>;

    static void Describe(engine::TypeBuilder<LoadAssetManager>& t);

    void LoadAllAsset();
    // Replaces the handles in listHandleCache with new loads of every entry, in order.
    void LoadAssetCache(const std::vector<GameAssetData>& listAssetData,
                        std::vector<AssetHandle>& listHandleCache);
    // True when every handle is done, successfully or not; an empty list is done.
    static bool IsCheckAssetLoaded(const std::vector<AssetHandle>& listHandleCache);
    bool IsLoadAllAsset() const;
    // A new instance of the template loaded at position id, under parent (in its space) or as a root
    // of the active scene; none for a position out of range, or a load released, running or failed.
    engine::SceneObject* GetAssetWithId(const std::vector<AssetHandle>& listHandleCache, int id,
                                        engine::Transform* parent);
    engine::SceneObject* GetBottleBodyWithID(int id, engine::Transform* parent);
    void ReleaseAllAsset(std::vector<AssetHandle>& listAssetHandle);

    std::shared_ptr<MorvaneSdk::Core::CompletedChecking> IsLoadAllAssetCompleted =
        std::make_shared<MorvaneSdk::Core::CompletedChecking>();

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    engine::AssetManager& Assets() const;

    std::shared_ptr<GameAssetDatabase> _assetDatabase;
    std::vector<AssetHandle> _listBottleBodyHandle;
};

}  // namespace Upright
