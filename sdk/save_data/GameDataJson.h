#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/save_data/GameData.h"

namespace MorvaneSdk::GameTool::SaveData {

// GameData as JSON, for the save tool and for support: an object with the record's field names in
// declaration order; unset strings and absent lists are null; lists are arrays of
// {"ID", "IsBuyed", "CountAds"}. Reading is strict about what is there (unknown fields, wrong types,
// integers outside 32 bits are refused, naming the field) and lenient about what is not: a missing
// field keeps its default.
class GameDataJson {
  public:
    struct ParseResult {
        std::optional<GameData> data;
        std::string error;  // one line, empty on success
        bool Ok() const { return data.has_value(); }
    };

    static std::string ToJson(const GameData& data);
    static ParseResult FromJson(std::string_view text);
};

}  // namespace MorvaneSdk::GameTool::SaveData
