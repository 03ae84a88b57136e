/*
 * Reuses instances of one prefab, held in an idle list and an active list. CreatePool starts an
 * asynchronous load, and its callback runs Loaded, which fills the idle list and notifies the
 * PoolManager. GetObjectInPool then moves an instance to the active list, and ReturnItemToPool
 * moves it back.
 */
#include "sdk/core/Pool.h"

#include <algorithm>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "sdk/core/PoolManager.h"

namespace MorvaneSdk::Core {

void Pool::CreatePool(const engine::AssetReference& itemRef, int count) {
    IsCreateSuccessed = false;
    _key = itemRef.Key();
    engine::Handle<Pool> self(this);
    _loadItem = GetWorld().Service<engine::AssetManager>().LoadAsync<engine::Prefab>(
        _key, [self, count](const engine::AssetHandle<engine::Prefab>&) {
            // The load can end after this pool is gone, so the callback holds a handle and does
            // nothing when it no longer resolves.
            if (Pool* pool = self.Get())
                pool->Loaded(count);
        });
}

void Pool::Loaded(int count) {
    // Set even when the template failed to load: the flag says that loading has ended, and the
    // manager is notified in both cases.
    IsCreateSuccessed = true;
    if (std::shared_ptr<engine::Prefab> prefab = _loadItem.Result()) {
        for (int i = 0; i < count; ++i)
            CreatItemInPool();
        Owner().SetName(prefab->Name());
    } else {
        // The load's own error is logged already; this says what it costs.
        engine::Log::Error("Pool '" + _key + "': the template did not load; the pool hands out nothing");
    }
    if (PoolManager* manager = PoolManager::Instance())
        manager->CheckLoadAllPool();
}

void Pool::CreatItemInPool() {
    std::shared_ptr<engine::Prefab> prefab = _loadItem.Result();
    if (!prefab)
        return;
    engine::SceneObject* item = GetWorld().Service<engine::AssetManager>().Instantiate(*prefab, &Owner());
    if (!item)
        return;
    item->SetActive(false);
    _listItemInPool.emplace_back(item);
}

engine::SceneObject* Pool::GetObjectInPool() {
    // Idle instances destroyed by someone else are dropped rather than handed out.
    while (!_listItemInPool.empty() && !_listItemInPool.back())
        _listItemInPool.pop_back();
    // count is a starting size, not a limit: with a count of 2 and both instances out, a third
    // request creates another.
    if (_listItemInPool.empty())
        CreatItemInPool();
    if (_listItemInPool.empty())
        return nullptr;
    // The instance is still inactive and parented to the pool's owner; activating it is left to
    // the caller.
    engine::SceneObject* item = _listItemInPool.back().Get();
    _listItemInPool.pop_back();
    _listItemActived.emplace_back(item);
    return item;
}

bool Pool::ReturnItemToPool(engine::SceneObject* go) {
    if (!go)
        return false;
    // Only an object now handed out is accepted, so returning one twice gives false and cannot put
    // it in the idle list twice.
    auto found = std::find(_listItemActived.begin(), _listItemActived.end(), go);
    if (found == _listItemActived.end())
        return false;
    _listItemActived.erase(found);
    go->SetActive(false);
    go->SetParent(&Owner(), true);
    _listItemInPool.emplace_back(go);
    return true;
}

void Pool::OnDestroy() {
    if (_loadItem.IsValid())
        GetWorld().Service<engine::AssetManager>().Release(_loadItem);
}

}  // namespace MorvaneSdk::Core
