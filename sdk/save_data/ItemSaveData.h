#pragma once

#include <cstdint>

namespace MorvaneSdk::GameTool::SaveData {

// The saved state of one skin or trail, addressed by its index in its list.
struct ItemSaveData {
    std::int32_t ID = 0;  // copied from the database entry when the entry is created
    bool IsBuyed = false;
    std::int32_t CountAds = 0;  // rewarded adverts watched toward the item

    bool operator==(const ItemSaveData&) const = default;
};

}  // namespace MorvaneSdk::GameTool::SaveData
