/*
 * Registers each database as a data asset and the element type of its lists as a record. SkinData
 * serves both lists of SkinDatabase, so one registration covers skins and trails.
 */
#include "game/data/DataTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/data/GameAssetDatabase.h"
#include "game/data/LevelDatabase.h"
#include "game/data/SkinDatabase.h"

namespace Upright {

void RegisterDataTypes(engine::TypeRegistry& registry) {
    registry.RegisterRecord<LevelData>("LevelData");
    registry.RegisterRecord<SkinData>("SkinData");
    registry.RegisterRecord<GameAssetData>("GameAssetData");
    registry.RegisterDataAsset<LevelDatabase>("LevelDatabase");
    registry.RegisterDataAsset<SkinDatabase>("SkinDatabase");
    registry.RegisterDataAsset<GameAssetDatabase>("GameAssetDatabase");
}

}  // namespace Upright
