#include "sdk/save_data/SaveDataCodec.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

namespace MorvaneSdk::GameTool::SaveData {
namespace {

using engine::nrbf::ClassInfo;
using engine::nrbf::ClassNode;
using engine::nrbf::Graph;
using engine::nrbf::NodeId;
using engine::nrbf::Primitive;
using engine::nrbf::PrimitiveType;
using engine::nrbf::MemberType;
using engine::nrbf::Value;

const std::string kLibrary(SaveDataCodec::kLibrary);
const std::string kItemClass(SaveDataCodec::kItemClass);

MemberType Int32Type() {
    return MemberType::Primitive(PrimitiveType::Int32);
}
MemberType BooleanType() {
    return MemberType::Primitive(PrimitiveType::Boolean);
}

const std::shared_ptr<const ClassInfo>& ItemInfo() {
    static const auto info = std::make_shared<const ClassInfo>(ClassInfo{
        kItemClass, kLibrary, {{"ID", Int32Type()}, {"IsBuyed", BooleanType()}, {"CountAds", Int32Type()}}});
    return info;
}

const std::shared_ptr<const ClassInfo>& ListInfo() {
    static const auto info =
        std::make_shared<const ClassInfo>(ClassInfo{std::string(SaveDataCodec::kItemListClass),
                                                    std::nullopt,
                                                    {{"_items", MemberType::Class(kItemClass + "[]", kLibrary)},
                                                     {"_size", Int32Type()},
                                                     {"_version", Int32Type()}}});
    return info;
}

const std::shared_ptr<const ClassInfo>& GameDataInfo() {
    static const auto info = [] {
        const MemberType list = MemberType::SystemClass(std::string(SaveDataCodec::kItemListClass));
        return std::make_shared<const ClassInfo>(ClassInfo{std::string(SaveDataCodec::kGameDataClass),
                                                           kLibrary,
                                                           {{"IsNotFirstGame", BooleanType()},
                                                            {"Ver", MemberType::String()},
                                                            {"PlayerName", MemberType::String()},
                                                            {"Coin", Int32Type()},
                                                            {"Diamond", Int32Type()},
                                                            {"Level", Int32Type()},
                                                            {"PlayerBodyID", Int32Type()},
                                                            {"PlayerTrailID", Int32Type()},
                                                            {"ListSkins", list},
                                                            {"ListTrails", list}}});
    }();
    return info;
}

Value Int(std::int32_t value) {
    return Value::Of(Primitive::Int32(value));
}
Value Bool(bool value) {
    return Value::Of(Primitive::Boolean(value));
}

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
        slots.push_back(
            Value::Ref(graph.AddClass(ItemInfo(), {Int(item.ID), Bool(item.IsBuyed), Int(item.CountAds)})));
    const auto size = static_cast<std::int32_t>(items->size());
    const NodeId array = graph.AddArray(MemberType::Class(kItemClass, kLibrary), std::move(slots));
    return Value::Ref(graph.AddClass(ListInfo(), {Value::Ref(array), Int(size), Int(size)}));
}

// ---- decoding: each step names the field it reads, so a refusal says where the record is wrong.

std::string Expected(const std::string& path, const char* what) {
    return path + ": expected " + what;
}

bool IsClass(const ClassNode& object, std::string_view name, const std::optional<std::string>& library) {
    return object.info->name == name && object.info->library == library;
}

std::string CheckMembers(const ClassNode& object, std::span<const char* const> names,
                         const std::string& path) {
    for (const char* name : names)
        if (!Graph::Member(object, name))
            return path + ": member " + name + " is missing";
    if (object.info->members.size() != names.size())
        for (const auto& member : object.info->members)
            if (std::find_if(names.begin(), names.end(), [&](const char* n) { return member.name == n; }) ==
                names.end())
                return path + ": unknown member " + member.name;
    return "";
}

bool IsPrimitiveOf(const Value& value, PrimitiveType type) {
    return value.IsPrimitive() && value.GetPrimitive().Type() == type;
}

std::string ReadInt(const ClassNode& object, const char* name, const std::string& path, std::int32_t& out) {
    const Value& value = *Graph::Member(object, name);
    if (!IsPrimitiveOf(value, PrimitiveType::Int32))
        return Expected(path + "." + name, "an Int32");
    out = static_cast<std::int32_t>(value.GetPrimitive().AsInt64());
    return "";
}

std::string ReadBool(const ClassNode& object, const char* name, const std::string& path, bool& out) {
    const Value& value = *Graph::Member(object, name);
    if (!IsPrimitiveOf(value, PrimitiveType::Boolean))
        return Expected(path + "." + name, "a Boolean");
    out = value.GetPrimitive().AsBool();
    return "";
}

std::string ReadText(const Graph& graph, const ClassNode& object, const char* name,
                     std::optional<std::string>& out) {
    const Value& value = *Graph::Member(object, name);
    if (value.IsNull())
        return "";
    const auto* text = graph.StringAt(value);
    if (!text)
        return Expected(std::string("GameData.") + name, "a string or null");
    out = text->text;
    return "";
}

// Where an ItemSaveData description puts its members. The entries of a list share one description,
// so it is checked once and the positions reused.
struct ItemLayout {
    const ClassInfo* info = nullptr;
    std::size_t id = 0, isBuyed = 0, countAds = 0;
};

std::string Learn(const ClassNode& item, const std::string& path, ItemLayout& layout) {
    static constexpr std::array<const char*, 3> kMembers = {"ID", "IsBuyed", "CountAds"};
    if (!IsClass(item, kItemClass, kLibrary))
        return Expected(path, "an ItemSaveData");
    if (std::string error = CheckMembers(item, kMembers, path); !error.empty())
        return error;
    layout = {item.info.get(), *item.info->FindMember("ID"), *item.info->FindMember("IsBuyed"),
              *item.info->FindMember("CountAds")};
    return "";
}

std::string Slot(const std::string& list, std::size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

// Entry `index` of the list at `list`; paths are built only for a message.
std::string ReadItem(const Graph& graph, const Value& slot, const std::string& list, std::size_t index,
                     ItemLayout& layout, ItemSaveData& out) {
    const ClassNode* item = graph.ClassAt(slot);
    if (!item)
        return Expected(Slot(list, index), "an ItemSaveData");
    if (item->info.get() != layout.info)
        if (std::string error = Learn(*item, Slot(list, index), layout); !error.empty())
            return error;
    const Value& id = item->values[layout.id];
    const Value& isBuyed = item->values[layout.isBuyed];
    const Value& countAds = item->values[layout.countAds];
    if (!IsPrimitiveOf(id, PrimitiveType::Int32))
        return Expected(Slot(list, index) + ".ID", "an Int32");
    if (!IsPrimitiveOf(isBuyed, PrimitiveType::Boolean))
        return Expected(Slot(list, index) + ".IsBuyed", "a Boolean");
    if (!IsPrimitiveOf(countAds, PrimitiveType::Int32))
        return Expected(Slot(list, index) + ".CountAds", "an Int32");
    out = {static_cast<std::int32_t>(id.GetPrimitive().AsInt64()), isBuyed.GetPrimitive().AsBool(),
           static_cast<std::int32_t>(countAds.GetPrimitive().AsInt64())};
    return "";
}

std::string ReadSlots(const Graph& graph, const engine::nrbf::ArrayNode& array, std::int32_t size,
                      const std::string& path, std::vector<ItemSaveData>& out) {
    out.resize(static_cast<std::size_t>(size));
    ItemLayout layout;
    for (std::size_t i = 0; i < array.elements.size(); ++i) {
        const Value& slot = array.elements[i];
        if (i >= out.size() && slot.IsNull())
            continue;  // spare capacity
        ItemSaveData item;
        std::string error = slot.IsNull() ? Slot(path, i) + ": an entry is null"
                                          : ReadItem(graph, slot, path, i, layout, item);
        if (!error.empty())
            return error;
        if (i < out.size())
            out[i] = item;
    }
    return "";
}

std::string ReadList(const Graph& graph, const ClassNode& record, const char* name,
                     std::optional<std::vector<ItemSaveData>>& out) {
    static constexpr std::array<const char*, 3> kMembers = {"_items", "_size", "_version"};
    const std::string path = std::string("GameData.") + name;
    const Value& value = *Graph::Member(record, name);
    if (value.IsNull())
        return "";
    const ClassNode* list = graph.ClassAt(value);
    if (!list || !IsClass(*list, SaveDataCodec::kItemListClass, std::nullopt))
        return Expected(path, "a list of ItemSaveData or null");
    std::int32_t size = 0, version = 0;
    std::string error = CheckMembers(*list, kMembers, path);
    if (error.empty())
        error = ReadInt(*list, "_size", path, size);
    if (error.empty())
        error = ReadInt(*list, "_version", path, version);
    if (!error.empty())
        return error;
    const auto* array = graph.ArrayAt(*Graph::Member(*list, "_items"));
    if (!array || array->shape != engine::nrbf::ArrayShape::Single ||
        !(array->element == MemberType::Class(kItemClass, kLibrary)))
        return Expected(path + "._items", "an array of ItemSaveData");
    if (size < 0 || static_cast<std::size_t>(size) > array->elements.size())
        return path + "._size: " + std::to_string(size) + " is outside the item array's " +
               std::to_string(array->elements.size()) + " slots";
    out.emplace();
    return ReadSlots(graph, *array, size, path, *out);
}

std::string ReadRecord(const Graph& graph, GameData& out) {
    static constexpr std::array<const char*, 10> kMembers = {
        "IsNotFirstGame", "Ver",          "PlayerName",    "Coin",      "Diamond",
        "Level",          "PlayerBodyID", "PlayerTrailID", "ListSkins", "ListTrails"};
    const ClassNode* record = graph.ClassAt(graph.Root());
    if (!record || !IsClass(*record, SaveDataCodec::kGameDataClass, kLibrary))
        return "the root object is not a " + std::string(SaveDataCodec::kGameDataClass) + " of library " +
               kLibrary;
    const std::string path = "GameData";
    std::string error = CheckMembers(*record, kMembers, path);
    const std::pair<const char*, std::int32_t*> ints[] = {{"Coin", &out.Coin},
                                                          {"Diamond", &out.Diamond},
                                                          {"Level", &out.Level},
                                                          {"PlayerBodyID", &out.PlayerBodyID},
                                                          {"PlayerTrailID", &out.PlayerTrailID}};
    if (error.empty())
        error = ReadBool(*record, "IsNotFirstGame", path, out.IsNotFirstGame);
    for (const auto& [name, field] : ints)
        if (error.empty())
            error = ReadInt(*record, name, path, *field);
    if (error.empty())
        error = ReadText(graph, *record, "Ver", out.Ver);
    if (error.empty())
        error = ReadText(graph, *record, "PlayerName", out.PlayerName);
    if (error.empty())
        error = ReadList(graph, *record, "ListSkins", out.ListSkins);
    if (error.empty())
        error = ReadList(graph, *record, "ListTrails", out.ListTrails);
    return error;
}

}  // namespace

Graph SaveDataCodec::ToGraph(const GameData& data) {
    Graph graph;
    graph.Reserve(8 + 2 * (data.ListSkins ? data.ListSkins->size() : 0) +
                  2 * (data.ListTrails ? data.ListTrails->size() : 0));
    const NodeId root = graph.AddClass(GameDataInfo(), {});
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
    std::get<ClassNode>(graph.At(root)).values = std::move(values);
    graph.SetRoot(root);
    return graph;
}

SaveDataCodec::DecodeResult SaveDataCodec::FromGraph(const Graph& graph) {
    DecodeResult result;
    try {
        GameData data;
        result.error = ReadRecord(graph, data);
        if (result.error.empty())
            result.data = std::move(data);
        else
            result.error = "save record: " + result.error;
    } catch (const std::bad_alloc&) {
        result.data.reset();
        result.error = "save record: out of memory";
    }
    return result;
}

SaveDataCodec::EncodeResult SaveDataCodec::Encode(const GameData& data) {
    EncodeResult result;
    try {
        auto written = engine::nrbf::NrbfWriter::Write(ToGraph(data));
        result.bytes = std::move(written.bytes);
        result.error = std::move(written.error);
    } catch (const std::bad_alloc&) {
        result.bytes.clear();
        result.error = "out of memory while encoding the save record";
    }
    return result;
}

SaveDataCodec::DecodeResult SaveDataCodec::Decode(std::span<const std::uint8_t> bytes) {
    auto read = engine::nrbf::NrbfReader::Read(bytes);
    if (!read.Ok())
        return {std::nullopt, read.error};
    return FromGraph(*read.graph);
}

}  // namespace MorvaneSdk::GameTool::SaveData
