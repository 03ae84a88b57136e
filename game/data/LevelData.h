#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/assets/TypeBuilder.h"

namespace Upright {

// One level map. The level loader addresses maps by their position in LevelDatabase::ListLevel.
struct LevelData {
    int32_t ID = 0;
    std::string Name;  // for authors only
    // A prefab whose root carries the map's MapController; instantiated when the level starts.
    engine::AssetReference LevelRef;

    static void Describe(engine::TypeBuilder<LevelData>& t) {
        t.Field("ID", &LevelData::ID);
        t.Field("Name", &LevelData::Name);
        t.Field("LevelRef", &LevelData::LevelRef);
    }
};

}  // namespace Upright
