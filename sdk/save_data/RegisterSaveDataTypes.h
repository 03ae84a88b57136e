#pragma once

#include "engine/assets/TypeRegistry.h"
#include "sdk/save_data/TypedSaveManager.h"

namespace MorvaneSdk::GameTool::SaveData {

// Registers the save manager as the content type "SaveManager", its _skinDatabase field read as a
// Database asset and its _coinChangeEvent field as a CoinEvent asset. The game calls it once with its
// own types:
//
//     RegisterSaveDataTypes<Upright::SkinDatabase, Upright::IntGameEvent>(registry);
template <ItemCatalogueAsset Database, CoinChannelAsset CoinEvent>
void RegisterSaveDataTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<TypedSaveManager<Database, CoinEvent>>("SaveManager");
}

}  // namespace MorvaneSdk::GameTool::SaveData
