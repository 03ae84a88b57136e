#pragma once

#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeBuilder.h"
#include "game/data/GameAssetData.h"

namespace Upright {

// Assets the game loads in the background while the loading screen shows.
class GameAssetDatabase : public engine::DataAsset {
  public:
    // One bottle body prefab per skin, in the order of SkinDatabase::ListSKinDatas.
    std::vector<GameAssetData> ListBottleBody;

    static void Describe(engine::TypeBuilder<GameAssetDatabase>& t) {
        t.Field("ListBottleBody", &GameAssetDatabase::ListBottleBody);
    }
};

}  // namespace Upright
