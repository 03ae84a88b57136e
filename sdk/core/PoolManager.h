#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "sdk/core/CompletedChecking.h"
#include "sdk/core/Pool.h"
#include "sdk/core/PoolIten.h"
#include "sdk/core/Singleton.h"

namespace MorvaneSdk::Core {

// The pool service: on its first frame it creates one Pool per configured entry (each on an object
// under the manager's), finds pools by the template's asset key, and raises IsLoadAssetCompleted once
// every pool has made its first instances. Game code spawns only after that flag (or the pool's own
// IsCreateSuccessed) is set.
class PoolManager : public Singleton<PoolManager> {
  public:
    static void Describe(engine::TypeBuilder<PoolManager>& t);

    // Creates the pools of _listPoolItem anew, in order. An entry whose template already has a pool is
    // a configuration fault: it is reported with the template's key and skipped; the rest are created.
    void LoadAllPool();
    // A pool of assetRef on a new object "New Pool" under the manager; none (with an error) when the
    // reference is empty or the key has a pool already.
    Pool* CreatePool(const engine::AssetReference& assetRef, int count);
    // An inactive instance from the pool of assetRef's key; none for an empty reference or a key
    // without a pool.
    engine::SceneObject* Spawn(const engine::AssetReference& assetRef);
    // Gives an instance back to the pool that handed it out; anything else is ignored.
    void ReturnToPool(engine::SceneObject* go);
    // Sets IsLoadAssetCompleted once every registered pool has finished its creation.
    void CheckLoadAllPool();

    Pool* FindPool(const std::string& key) const;

    std::shared_ptr<CompletedChecking> IsLoadAssetCompleted = std::make_shared<CompletedChecking>();

    std::vector<PoolIten> _listPoolItem;

  protected:
    void OnStart() override;

  private:
    std::map<std::string, engine::Handle<Pool>> _listPool;
};

}  // namespace MorvaneSdk::Core
