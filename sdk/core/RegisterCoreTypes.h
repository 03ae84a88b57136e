#pragma once

namespace engine {
class TypeRegistry;
}

namespace MorvaneSdk::Core {

// Makes the pool service readable from content files: PoolManager and Pool (components) and
// PoolIten (a record).
void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace MorvaneSdk::Core
