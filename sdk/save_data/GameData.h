#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/save_data/ItemSaveData.h"

namespace MorvaneSdk::GameTool::SaveData {

// The player's progress record. Fields are in declaration order, which is also their order in the
// save file. Ver and PlayerName are unused and stay unset (written as null); an absent list is
// written as a null member, which is how a record that has never been started looks.
struct GameData {
    bool IsNotFirstGame = false;
    std::optional<std::string> Ver;
    std::optional<std::string> PlayerName;
    std::int32_t Coin = 0;
    std::int32_t Diamond = 0;
    std::int32_t Level = 0;  // zero-based level to play next
    std::int32_t PlayerBodyID = 0;
    std::int32_t PlayerTrailID = 0;
    std::optional<std::vector<ItemSaveData>> ListSkins;
    std::optional<std::vector<ItemSaveData>> ListTrails;

    bool operator==(const GameData&) const = default;
};

}  // namespace MorvaneSdk::GameTool::SaveData
