#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Graph.h"
#include "sdk/save_data/GameData.h"

namespace MorvaneSdk::GameTool::SaveData {

// The save file's object graph and GameData, both ways. Encoding gives the graph the platform's own
// serializer writes for the record: the GameData class of the game's library, its two lists as the
// system's generic list (_items, _size, _version) whose item array is a record of its own. Decoding
// accepts any valid stream of that graph (members in any order, arrays longer than _size with empty
// slots, missing lists, shared objects) and refuses anything else with a message naming the field.
class SaveDataCodec {
  public:
    static constexpr std::string_view kLibrary =
        "Upright, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view kGameDataClass = "MorvaneSdk.GameTool.SaveData.GameData";
    static constexpr std::string_view kItemClass = "MorvaneSdk.GameTool.SaveData.ItemSaveData";
    static constexpr std::string_view kItemListClass =
        "System.Collections.Generic.List`1[[MorvaneSdk.GameTool.SaveData.ItemSaveData, Upright, "
        "Version=0.0.0.0, "
        "Culture=neutral, PublicKeyToken=null]]";

    struct EncodeResult {
        std::vector<std::uint8_t> bytes;
        std::string error;  // empty on success
        bool Ok() const { return error.empty(); }
    };
    struct DecodeResult {
        std::optional<GameData> data;
        std::string error;  // empty on success
        bool Ok() const { return data.has_value(); }
    };

    static EncodeResult Encode(const GameData& data);
    static DecodeResult Decode(std::span<const std::uint8_t> bytes);

    static engine::nrbf::Graph ToGraph(const GameData& data);
    static DecodeResult FromGraph(const engine::nrbf::Graph& graph);
};

}  // namespace MorvaneSdk::GameTool::SaveData
