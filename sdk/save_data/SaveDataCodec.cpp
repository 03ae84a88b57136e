/*
 * Translates the save record to and from the bytes of the platform's serializer, with an object
 * graph as the middle step. Encode builds the graph with ToGraph and passes it to the writer.
 * Decode runs the reader first and then lets SaveRecordReader interpret the graph through
 * FromGraph. Failures come back as text in the result, and warnings from both reading stages are
 * joined.
 */
#include "sdk/save_data/SaveDataCodec.h"

#include <new>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "sdk/save_data/SaveRecordReader.h"

namespace MorvaneSdk::GameTool::SaveData {
namespace {

using engine::nrbf::Graph;
using engine::nrbf::MemberType;
using engine::nrbf::NodeId;
using engine::nrbf::Primitive;
using engine::nrbf::Value;

Value Int(std::int32_t value) {
    return Value::Of(Primitive::Int32(value));
}
Value Bool(bool value) {
    return Value::Of(Primitive::Boolean(value));
}

// A set but empty string still gets its own string object; only an unset one becomes null.
Value Text(Graph& graph, const std::optional<std::string>& text) {
    return text ? Value::Ref(graph.AddString(*text)) : Value::Null();
}

// A list whose item array is exactly as long as the list, as a list built by adding its items is
// after a trim; _version counts those additions.
Value List(Graph& graph, const std::optional<std::vector<ItemSaveData>>& items) {
    if (!items)
        return Value::Null();
    std::vector<Value> slots;
    slots.reserve(items->size());
    for (const ItemSaveData& item : *items)
        slots.push_back(Value::Ref(graph.AddClass(SaveDataClasses::ItemInfo(),
                                                  {Int(item.ID), Bool(item.IsBuyed), Int(item.CountAds)})));
    const auto size = static_cast<std::int32_t>(items->size());
    const NodeId array = graph.AddArray(
        MemberType::Class(std::string(SaveDataClasses::kItemClass), std::string(SaveDataClasses::kLibrary)),
        std::move(slots));
    // The two numbers are _size and _version, in ItemListInfo's member order: three items give an
    // array of 3 slots and the values 3 and 3.
    return Value::Ref(
        graph.AddClass(SaveDataClasses::ItemListInfo(), {Value::Ref(array), Int(size), Int(size)}));
}

}  // namespace

Graph SaveDataCodec::ToGraph(const GameData& data) {
    Graph graph;
    // Room for the whole graph up front: 3 skins and 2 trails ask for 8 + 6 + 4 = 18, while the
    // code below adds at most 12 objects (root, two strings, two lists with their arrays, five
    // items).
    graph.Reserve(8 + 2 * (data.ListSkins ? data.ListSkins->size() : 0) +
                  2 * (data.ListTrails ? data.ListTrails->size() : 0));
    // The root is added before its children so that it comes first in the graph; its values are
    // filled in once the children have ids.
    const NodeId root = graph.AddClass(SaveDataClasses::GameDataInfo(), {});
    // Braced initialisers run left to right, so children are added in member order. The values
    // must match GameDataInfo's members one for one.
    std::vector<Value> values = {Bool(data.IsNotFirstGame),
                                 Text(graph, data.Ver),
                                 Text(graph, data.PlayerName),
                                 Int(data.Coin),
                                 Int(data.Diamond),
                                 Int(data.Level),
                                 Int(data.PlayerBodyID),
                                 Int(data.PlayerTrailID),
                                 List(graph, data.ListSkins),
                                 List(graph, data.ListTrails)};
    // The node is looked up after the last addition, so no reference to it is held while the graph
    // grows.
    std::get<engine::nrbf::ClassNode>(graph.At(root)).values = std::move(values);
    graph.SetRoot(root);
    return graph;
}

SaveDataCodec::DecodeResult SaveDataCodec::FromGraph(const Graph& graph) {
    SaveRecordReader::Result read = SaveRecordReader::Read(graph);
    DecodeResult result{std::move(read.data), std::move(read.error), std::move(read.warnings),
                        std::move(read.nullSkins), std::move(read.nullTrails)};
    if (!result.error.empty())
        result.error = "save record: " + result.error;
    return result;
}

SaveDataCodec::EncodeResult SaveDataCodec::Encode(const GameData& data) {
    EncodeResult result;
    try {
        auto written = engine::nrbf::NrbfWriter::Write(ToGraph(data));
        result.bytes = std::move(written.bytes);
        result.error = std::move(written.error);
    } catch (const std::bad_alloc&) {
        // Bytes are cleared so that an error never comes with partial output.
        result.bytes.clear();
        result.error = "out of memory while encoding the save record";
    }
    return result;
}

SaveDataCodec::DecodeResult SaveDataCodec::Decode(std::span<const std::uint8_t> bytes) {
    // KnownMembers lets the reader handle classes the stream describes without member types.
    auto read = engine::nrbf::NrbfReader::Read(bytes, {}, SaveDataClasses::KnownMembers);
    if (!read.Ok())
        return {std::nullopt, read.error, {}, {}, {}};
    DecodeResult result = FromGraph(*read.graph);
    // The reader's warnings go in front, keeping the order in which the two stages ran.
    result.warnings.insert(result.warnings.begin(), read.warnings.begin(), read.warnings.end());
    return result;
}

}  // namespace MorvaneSdk::GameTool::SaveData
