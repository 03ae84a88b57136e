#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Graph.h"
#include "sdk/save_data/GameData.h"
#include "sdk/save_data/SaveDataClasses.h"

namespace MorvaneSdk::GameTool::SaveData {

// The save file's object graph and GameData, both ways. Encoding gives the graph the platform's own
// serializer writes for the record: the GameData class of the game's library, its two lists as the
// system's generic list (_items, _size, _version) whose item array is a record of its own. Decoding
// accepts any valid stream of that graph (see SaveRecordReader and SaveDataClasses for what may
// vary) and refuses anything else with one message naming the field.
class SaveDataCodec {
  public:
    static constexpr std::string_view kLibrary = SaveDataClasses::kLibrary;
    static constexpr std::string_view kGameDataClass = SaveDataClasses::kGameDataClass;
    static constexpr std::string_view kItemClass = SaveDataClasses::kItemClass;
    static constexpr std::string_view kItemListClass = SaveDataClasses::kItemListClass;

    struct EncodeResult {
        std::vector<std::uint8_t> bytes;
        std::string error;  // empty on success
        bool Ok() const { return error.empty(); }
    };
    struct DecodeResult {
        std::optional<GameData> data;
        std::string error;                  // empty on success
        std::vector<std::string> warnings;  // what was read past: each one line
        // Entries written as null, by index: their slots hold a default entry, which the owner refills
        // from the catalogue.
        std::vector<std::size_t> nullSkins, nullTrails;
        bool Ok() const { return data.has_value(); }
    };

    static EncodeResult Encode(const GameData& data);
    static DecodeResult Decode(std::span<const std::uint8_t> bytes);

    static engine::nrbf::Graph ToGraph(const GameData& data);
    static DecodeResult FromGraph(const engine::nrbf::Graph& graph);
};

}  // namespace MorvaneSdk::GameTool::SaveData
