/*
 * Creates one pool per usable configured entry, files it under the template's asset key, and
 * routes spawns and returns to it. A spawn looks its pool up by key; a return has only the object
 * to go by, so the pools are asked in turn until one accepts it. The map holds handles, so a
 * destroyed pool reads as null and is tested for before use.
 */
#include "sdk/core/PoolManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace MorvaneSdk::Core {

void PoolManager::Describe(engine::TypeBuilder<PoolManager>& t) {
    t.Field("_isDontDestroyAndLoad", &PoolManager::_isDontDestroyAndLoad);
    t.Field("_listPoolItem", &PoolManager::_listPoolItem);
}

void PoolManager::OnStart() {
    // A duplicate's object goes only at the end of the frame, so it may still be started; this
    // test keeps it from building a second set of pools.
    if (!IsDuplicate())
        LoadAllPool();
}

void PoolManager::LoadAllPool() {
    _listPool.clear();
    for (const PoolIten& item : _listPoolItem)
        CreatePool(item.ItemRef, item.Count);
    // With no pool to wait for, nothing else would ever set the flag.
    CheckLoadAllPool();
}

Pool* PoolManager::CreatePool(const engine::AssetReference& assetRef, int count) {
    if (assetRef.Empty()) {
        engine::Log::Error("PoolManager: a pool entry has no template; it is skipped");
        return nullptr;
    }
    if (_listPool.count(assetRef.Key())) {
        engine::Log::Error("PoolManager: the template '" + assetRef.Key() +
                           "' is listed twice; only its first entry makes a pool");
        return nullptr;
    }
    engine::SceneObject& object = GetWorld().CreateObject(Pool::kNewPoolName, &Owner());
    Pool& pool = object.AddComponent<Pool>();
    // Registered before loading starts, so that a completion check made during the pool's
    // CreatePool already counts this pool.
    _listPool.emplace(assetRef.Key(), engine::Handle<Pool>(&pool));
    pool.CreatePool(assetRef, count);
    return &pool;
}

engine::SceneObject* PoolManager::Spawn(const engine::AssetReference& assetRef) {
    if (assetRef.Empty())
        return nullptr;
    Pool* pool = FindPool(assetRef.Key());
    return pool ? pool->GetObjectInPool() : nullptr;
}

void PoolManager::ReturnToPool(engine::SceneObject* go) {
    for (auto& [key, pool] : _listPool) {
        if (pool && pool->ReturnItemToPool(go))
            return;
    }
}

void PoolManager::CheckLoadAllPool() {
    if (IsLoadAssetCompleted->IsCcompleted)
        return;
    // all_of is true for an empty map, so a manager with no pools completes at once.
    IsLoadAssetCompleted->IsCcompleted =
        std::all_of(_listPool.begin(), _listPool.end(),
                    [](const auto& entry) { return entry.second && entry.second->IsCreateSuccessed; });
}

Pool* PoolManager::FindPool(const std::string& key) const {
    auto found = _listPool.find(key);
    return found == _listPool.end() ? nullptr : found->second.Get();
}

}  // namespace MorvaneSdk::Core
