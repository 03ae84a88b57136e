#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Graph.h"
#include "sdk/save_data/GameData.h"

namespace MorvaneSdk::GameTool::SaveData {

// Takes the save record out of a graph read from the save file. Members are found by name, so
// another version of the game's classes reads too: a member this build does not know is skipped, one
// it misses keeps its default. A null entry within a list's size is not read: its slot holds a
// default entry and is reported, for the owner to refill from the catalogue. Anything else that is
// not the record's graph is refused with one message naming the field.
class SaveRecordReader {
  public:
    struct Result {
        std::optional<GameData> data;
        std::string error;  // empty on success
        std::vector<std::string> warnings;
        // Indices of the entries written as null, ascending.
        std::vector<std::size_t> nullSkins, nullTrails;
    };

    static Result Read(const engine::nrbf::Graph& graph);

  private:
    explicit SaveRecordReader(const engine::nrbf::Graph& graph) : _graph(graph) {}

    // Where a description of ItemSaveData puts its members; the entries of a list share one
    // description, so it is looked at once.
    struct ItemLayout {
        const engine::nrbf::ClassInfo* info = nullptr;
        std::optional<std::size_t> id, isBuyed, countAds;
    };

    std::string ReadRecord(const engine::nrbf::ClassNode& record, GameData& out, Result& result);
    std::string ReadList(const engine::nrbf::Value& value, const std::string& path,
                         std::optional<std::vector<ItemSaveData>>& out, std::vector<std::size_t>& nulls);
    std::string ReadEntries(const engine::nrbf::ArrayNode& array, std::size_t size, const std::string& path,
                            std::vector<ItemSaveData>& out, std::vector<std::size_t>& nulls);
    std::string ReadItem(const engine::nrbf::Value& slot, const std::string& path, ItemSaveData& out);
    std::string ReadText(const engine::nrbf::Value* value, const std::string& path,
                         std::optional<std::string>& out);

    const engine::nrbf::Graph& _graph;
    ItemLayout _layout;
    std::vector<std::string> _warnings;
};

}  // namespace MorvaneSdk::GameTool::SaveData
