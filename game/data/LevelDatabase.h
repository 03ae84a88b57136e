#pragma once

#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeBuilder.h"
#include "game/data/LevelData.h"

namespace Upright {

// Every level map, in the order of the level numbers that select them.
class LevelDatabase : public engine::DataAsset {
  public:
    std::vector<LevelData> ListLevel;

    static void Describe(engine::TypeBuilder<LevelDatabase>& t) {
        t.Field("ListLevel", &LevelDatabase::ListLevel);
    }
};

}  // namespace Upright
