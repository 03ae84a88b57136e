/*
 * Each update tries to borrow one object from the pool and place it on the spawner. Once a try
 * succeeds, _critter is set and later updates return at once. Disabling hands the object back and
 * empties the handle.
 */
#include "game/objects/CritterSpawner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "sdk/core/PoolManager.h"

namespace Upright {

void CritterSpawner::Describe(engine::TypeBuilder<CritterSpawner>& t) {
    t.Field("_critterRef", &CritterSpawner::_critterRef);
}

void CritterSpawner::OnUpdate() {
    if (_critter || _critterRef.Empty())
        return;
    MorvaneSdk::Core::PoolManager* pools = MorvaneSdk::Core::PoolManager::Instance();
    MorvaneSdk::Core::Pool* pool = pools ? pools->FindPool(_critterRef.Key()) : nullptr;
    // A pool not found or not yet created is no error: _critter stays empty, so the next update
    // tries again.
    if (!pool || !pool->IsCreateSuccessed)
        return;
    engine::SceneObject* critter = pools->Spawn(_critterRef);
    if (!critter)
        return;
    critter->GetTransform().SetPosition(GetTransform().Position());
    critter->GetTransform().SetRotation(GetTransform().Rotation());
    critter->SetActive(true);
    _critter = critter;
}

void CritterSpawner::OnDisable() {
    MorvaneSdk::Core::PoolManager* pools = MorvaneSdk::Core::PoolManager::Instance();
    if (_critter && pools)
        pools->ReturnToPool(_critter.Get());
    _critter.Reset();
}

}  // namespace Upright
