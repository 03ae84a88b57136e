/*
 * Starts one asynchronous load per database entry on creation, polls the handles each update until
 * all are done, and then serves instances from them by position. The handle list is the state
 * shared by these steps: its order follows the database, so an id is simply an index into both.
 * Destruction releases the handles.
 */
#include "game/manager/LoadAssetManager.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Upright {

void LoadAssetManager::Describe(engine::TypeBuilder<LoadAssetManager>& t) {
    t.Field("_assetDatabase", &LoadAssetManager::_assetDatabase);
}

void LoadAssetManager::OnCreate() {
    LoadAllAsset();
}

// The flag latches: once it is true, polling stops, and nothing here lowers it again.
void LoadAssetManager::OnUpdate() {
    if (!IsLoadAllAssetCompleted->IsCcompleted)
        IsLoadAllAssetCompleted->IsCcompleted = IsLoadAllAsset();
}

void LoadAssetManager::OnDestroy() {
    ReleaseAllAsset(_listBottleBodyHandle);
}

engine::AssetManager& LoadAssetManager::Assets() const {
    return GetWorld().Service<engine::AssetManager>();
}

void LoadAssetManager::LoadAllAsset() {
    if (!_assetDatabase) {
        // Without a database there is nothing to wait for; the loading screen must not hang on it.
        engine::Log::Warning("LoadAssetManager '" + Owner().Name() +
                             "': no asset database is set; no bottle body will be loaded");
        // An empty list counts as loaded, so the next update raises the flag, and every id asked
        // for afterwards is out of range.
        _listBottleBodyHandle.clear();
        return;
    }
    LoadAssetCache(_assetDatabase->ListBottleBody, _listBottleBodyHandle);
}

void LoadAssetManager::LoadAssetCache(const std::vector<GameAssetData>& listAssetData,
                                      std::vector<AssetHandle>& listHandleCache) {
    // Without the clear, a second call would append its loads after the old ones, and id 0 would
    // still mean the earlier load.
    listHandleCache.clear();
    engine::AssetManager& assets = Assets();
    // Every entry gets a slot whatever becomes of its load, so a failure at position 1 does not
    // shift position 2.
    for (const GameAssetData& data : listAssetData)
        listHandleCache.push_back(assets.LoadAsync<engine::Prefab>(data.AssetRef.Key()));
}

bool LoadAssetManager::IsCheckAssetLoaded(const std::vector<AssetHandle>& listHandleCache) {
    return std::all_of(listHandleCache.begin(), listHandleCache.end(),
                       [](const AssetHandle& handle) { return handle.IsDone(); });
}

bool LoadAssetManager::IsLoadAllAsset() const {
    return IsCheckAssetLoaded(_listBottleBodyHandle);
}

engine::SceneObject* LoadAssetManager::GetAssetWithId(const std::vector<AssetHandle>& listHandleCache, int id,
                                                      engine::Transform* parent) {
    // With three handles, ids 0 to 2 pass, while -1 and 3 give null.
    if (id < 0 || static_cast<size_t>(id) >= listHandleCache.size())
        return nullptr;
    const AssetHandle& handle = listHandleCache[static_cast<size_t>(id)];
    // Done also covers a failed load, which is why the result still has to be checked for null
    // below.
    if (!handle.IsValid() || !handle.IsDone())
        return nullptr;
    std::shared_ptr<engine::Prefab> prefab = handle.Result();
    if (!prefab) {
        // The load's own error is in the log already; this names the position the caller asked for.
        engine::Log::Warning("LoadAssetManager: asset " + std::to_string(id) + " ('" + handle.Key() +
                             "') failed to load; no instance is made");
        return nullptr;
    }
    return Assets().Instantiate(*prefab, parent ? &parent->Owner() : nullptr);
}

engine::SceneObject* LoadAssetManager::GetBottleBodyWithID(int id, engine::Transform* parent) {
    return GetAssetWithId(_listBottleBodyHandle, id, parent);
}

// Handles that are no longer valid are skipped, and the list keeps its length.
void LoadAssetManager::ReleaseAllAsset(std::vector<AssetHandle>& listAssetHandle) {
    engine::AssetManager& assets = Assets();
    for (AssetHandle& handle : listAssetHandle) {
        if (handle.IsValid())
            assets.Release(handle);
    }
}

}  // namespace Upright
