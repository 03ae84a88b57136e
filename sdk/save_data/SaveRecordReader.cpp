/*
 * Turns an object graph into a GameData by walking down from the root: record, list, item array,
 * entry. Each step returns an error text, empty on success, and the first one that is not empty
 * stops the walk and becomes the result's error. Values are written straight into a local
 * GameData, which is handed over only if the whole walk succeeded, so a half-read record never
 * gets out. The reader object lives for one Read and carries the graph, the warnings and the
 * remembered member positions between the steps.
 */
#include "sdk/save_data/SaveRecordReader.h"

#include <new>

#include "sdk/save_data/SaveDataClasses.h"

namespace MorvaneSdk::GameTool::SaveData {
namespace {

using engine::nrbf::ArrayNode;
using engine::nrbf::ArrayShape;
using engine::nrbf::ClassNode;
using engine::nrbf::Graph;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;

// Gives messages such as "GameData.Coin: expected an Int32".
std::string Expected(const std::string& path, const char* what) {
    return path + ": expected " + what;
}

std::string Slot(const std::string& list, std::size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

// The kind is tested first, so GetPrimitive is called only on a value that is a primitive.
bool IsPrimitiveOf(const Value& value, PrimitiveType type) {
    return value.IsPrimitive() && value.GetPrimitive().Type() == type;
}

// A member the stream lacks keeps the default already in `out`.
std::string ReadInt(const Value* value, const std::string& path, std::int32_t& out) {
    if (!value)
        return "";
    // The type has to match exactly: a number stored with another integer type is refused, not
    // converted. That is also why the narrowing cast below cannot lose anything.
    if (!IsPrimitiveOf(*value, PrimitiveType::Int32))
        return Expected(path, "an Int32");
    out = static_cast<std::int32_t>(value->GetPrimitive().AsInt64());
    return "";
}

std::string ReadBool(const Value* value, const std::string& path, bool& out) {
    if (!value)
        return "";
    if (!IsPrimitiveOf(*value, PrimitiveType::Boolean))
        return Expected(path, "a Boolean");
    out = value->GetPrimitive().AsBool();
    return "";
}

// An absent index becomes a null pointer, which ReadInt and ReadBool take as a missing member, so
// the default stays.
const Value* At(const ClassNode& object, const std::optional<std::size_t>& index) {
    return index ? &object.values[*index] : nullptr;
}

}  // namespace

SaveRecordReader::Result SaveRecordReader::Read(const Graph& graph) {
    Result result;
    try {
        SaveRecordReader reader(graph);
        const ClassNode* record = graph.ClassAt(graph.Root());
        GameData data;
        // The name is tested apart from the library so that the message can tell a wrong class
        // from a right name in a foreign library.
        if (!record || record->info->name != SaveDataClasses::kGameDataClass)
            result.error = "the root object is not a " + std::string(SaveDataClasses::kGameDataClass);
        else if (!SaveDataClasses::IsGameData(*record->info))
            result.error = "the root object's class is of the library '" +
                           record->info->library.value_or("") + "', not of the game's library " +
                           std::string(SaveDataClasses::kLibraryName);
        else
            result.error = reader.ReadRecord(*record, data, result);
        // On an error data stays unset, and that is what marks the failure, even though null
        // indices may already have been collected.
        if (result.error.empty())
            result.data = std::move(data);
        result.warnings = std::move(reader._warnings);
    } catch (const std::bad_alloc&) {
        // Drops whatever was gathered before memory ran out, so no partial indices or warnings go
        // out with the error.
        result = Result{};
        result.error = "out of memory";
    }
    return result;
}

std::string SaveRecordReader::ReadRecord(const ClassNode& record, GameData& out, Result& result) {
    // Pairs each member name with its destination, so a further Int32 field needs only one more
    // row.
    const std::pair<const char*, std::int32_t*> ints[] = {{"Coin", &out.Coin},
                                                          {"Diamond", &out.Diamond},
                                                          {"Level", &out.Level},
                                                          {"PlayerBodyID", &out.PlayerBodyID},
                                                          {"PlayerTrailID", &out.PlayerTrailID}};
    std::string error =
        ReadBool(Graph::Member(record, "IsNotFirstGame"), "GameData.IsNotFirstGame", out.IsNotFirstGame);
    // Once an error is set the remaining rows are passed over, which keeps the first message from
    // being overwritten.
    for (const auto& [name, field] : ints)
        if (error.empty())
            error = ReadInt(Graph::Member(record, name), std::string("GameData.") + name, *field);
    if (error.empty())
        error = ReadText(Graph::Member(record, "Ver"), "GameData.Ver", out.Ver);
    if (error.empty())
        error = ReadText(Graph::Member(record, "PlayerName"), "GameData.PlayerName", out.PlayerName);
    // A list member that is missing leaves the optional as it was, which is not the same as an
    // empty list.
    if (const Value* skins = Graph::Member(record, "ListSkins"); error.empty() && skins)
        error = ReadList(*skins, "GameData.ListSkins", out.ListSkins, result.nullSkins);
    if (const Value* trails = Graph::Member(record, "ListTrails"); error.empty() && trails)
        error = ReadList(*trails, "GameData.ListTrails", out.ListTrails, result.nullTrails);
    return error;
}

std::string SaveRecordReader::ReadText(const Value* value, const std::string& path,
                                       std::optional<std::string>& out) {
    // Missing and null are treated alike: both leave the field as it was.
    if (!value || value->IsNull())
        return "";
    const auto* text = _graph.StringAt(*value);
    if (!text)
        return Expected(path, "a string or null");
    out = text->text;
    return "";
}

std::string SaveRecordReader::ReadList(const Value& value, const std::string& path,
                                       std::optional<std::vector<ItemSaveData>>& out,
                                       std::vector<std::size_t>& nulls) {
    if (value.IsNull())
        return "";
    const ClassNode* list = _graph.ClassAt(value);
    if (!list || !SaveDataClasses::IsItemList(*list->info))
        return Expected(path, "a list of ItemSaveData or null");
    // A missing _size counts as 0 and gives an empty list. The version is read only to check its
    // type; its value is not used.
    std::int32_t size = 0, version = 0;
    std::string error = ReadInt(Graph::Member(*list, "_size"), path + "._size", size);
    if (error.empty())
        error = ReadInt(Graph::Member(*list, "_version"), path + "._version", version);
    if (!error.empty())
        return error;
    const Value* items = Graph::Member(*list, "_items");
    const ArrayNode* array = items ? _graph.ArrayAt(*items) : nullptr;
    // A missing or null _items passes here, but it then counts as 0 slots, so only a size of 0 is
    // accepted with it.
    if (items && !items->IsNull() &&
        (!array || array->shape != ArrayShape::Single || !SaveDataClasses::IsItemType(array->element)))
        return Expected(path + "._items", "an array of ItemSaveData");
    const std::size_t slots = array ? array->elements.size() : 0;
    // Spare slots are normal: 4 slots with a _size of 3 is fine, while a _size of 5 is refused.
    // The negative test comes first because the cast would turn such a size into a huge number.
    if (size < 0 || static_cast<std::size_t>(size) > slots)
        return path + "._size: " + std::to_string(size) + " is outside the item array's " +
               std::to_string(slots) + " slots";
    // The list is created only after its outer shape has been checked; from here on even one with
    // no entries counts as present.
    out.emplace();
    return array ? ReadEntries(*array, static_cast<std::size_t>(size), path, *out, nulls) : "";
}

// Only the first `size` slots are entries; what lies past them is spare capacity.
std::string SaveRecordReader::ReadEntries(const ArrayNode& array, std::size_t size, const std::string& path,
                                          std::vector<ItemSaveData>& out, std::vector<std::size_t>& nulls) {
    // The size was checked against the array's slots, so this cannot grow past what the graph
    // holds. All entries start as defaults, which is what a null slot keeps.
    out.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        const Value& slot = array.elements[i];
        if (slot.IsNull()) {
            // Noted in rising order; the index is what lets the owner find the slot again, since a
            // default entry looks like any other.
            nulls.push_back(i);
            _warnings.push_back(Slot(path, i) + " is null; the item takes its default");
            continue;
        }
        if (std::string error = ReadItem(slot, Slot(path, i), out[i]); !error.empty())
            return error;
    }
    return "";
}

std::string SaveRecordReader::ReadItem(const Value& slot, const std::string& path, ItemSaveData& out) {
    const ClassNode* item = _graph.ClassAt(slot);
    if (!item)
        return Expected(path, "an ItemSaveData");
    // Compares the description's address, not its content. Thirty entries sharing one description
    // cost one class check and three name lookups, and the second list profits too if it shares
    // it. An entry with another description is checked anew and replaces the remembered layout.
    if (item->info.get() != _layout.info) {
        if (!SaveDataClasses::IsItem(*item->info))
            return Expected(path, "an ItemSaveData");
        // Stored only after the class check has passed, so a matching address means an already
        // accepted class. A member that is not found leaves its index empty.
        _layout = {item->info.get(), item->info->FindMember("ID"), item->info->FindMember("IsBuyed"),
                   item->info->FindMember("CountAds")};
    }
    std::string error = ReadInt(At(*item, _layout.id), path + ".ID", out.ID);
    if (error.empty())
        error = ReadBool(At(*item, _layout.isBuyed), path + ".IsBuyed", out.IsBuyed);
    if (error.empty())
        error = ReadInt(At(*item, _layout.countAds), path + ".CountAds", out.CountAds);
    return error;
}

}  // namespace MorvaneSdk::GameTool::SaveData
