#pragma once

#include <cstdint>

#include "engine/assets/AssetReference.h"
#include "engine/assets/TypeBuilder.h"

namespace MorvaneSdk::Core {

// One pool the PoolManager creates: the template to make instances of and how many to make up front.
struct PoolIten {
    engine::AssetReference ItemRef;
    int32_t Count = 0;

    static void Describe(engine::TypeBuilder<PoolIten>& t) {
        t.Field("ItemRef", &PoolIten::ItemRef);
        t.Field("Count", &PoolIten::Count);
    }
};

}  // namespace MorvaneSdk::Core
