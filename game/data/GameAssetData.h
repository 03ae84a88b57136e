#pragma once

#include <cstdint>

#include "engine/assets/AssetReference.h"
#include "engine/assets/TypeBuilder.h"

namespace Upright {

// An asset loaded in the background at start. The asset cache addresses entries by their position
// in the list; ID is a label.
struct GameAssetData {
    int32_t ID = 0;
    engine::AssetReference AssetRef;

    static void Describe(engine::TypeBuilder<GameAssetData>& t) {
        t.Field("ID", &GameAssetData::ID);
        t.Field("AssetRef", &GameAssetData::AssetRef);
    }
};

}  // namespace Upright
