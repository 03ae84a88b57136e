/*
 * Binds the pool types to the names content files use; a renamed C++ class must keep its string
 * here.
 */
#include "sdk/core/RegisterCoreTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "sdk/core/Pool.h"
#include "sdk/core/PoolManager.h"

namespace MorvaneSdk::Core {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    registry.RegisterRecord<PoolIten>("PoolIten");
    registry.RegisterComponent<PoolManager>("PoolManager");
    registry.RegisterComponent<Pool>("Pool");
}

}  // namespace MorvaneSdk::Core
