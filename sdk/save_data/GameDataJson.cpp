/*
 * Converts the save record to indented JSON and back. Writing builds one object whose member order
 * is fixed by the code. Reading parses the text and hands each top-level member to ReadField,
 * which picks a typed reader by name; lists go on through ReadItems and ReadItem down to the same
 * scalar readers. A reader returns an empty string on success and a message otherwise, and the
 * first message ends the whole read.
 */
#include "sdk/save_data/GameDataJson.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace MorvaneSdk::GameTool::SaveData {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

ordered_json Items(const std::optional<std::vector<ItemSaveData>>& items) {
    // An absent list becomes null while an empty one becomes [], so the two states stay distinct
    // when read back.
    if (!items)
        return nullptr;
    ordered_json list = ordered_json::array();
    for (const ItemSaveData& item : *items)
        list.push_back({{"ID", item.ID}, {"IsBuyed", item.IsBuyed}, {"CountAds", item.CountAds}});
    return list;
}

ordered_json Text(const std::optional<std::string>& text) {
    return text ? ordered_json(*text) : ordered_json(nullptr);
}

// Leaves out untouched unless the value fits. 2147483647 is accepted and 2147483648 is refused;
// 1.0 is refused too, because the parser stores it as a floating-point number.
std::string ReadInt(const json& value, const std::string& path, std::int32_t& out) {
    if (!value.is_number_integer())
        return path + ": expected an integer";
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative integers as unsigned, and those are compared as such:
    // 18446744073709551615 read as a signed 64-bit value would turn into -1 and pass the range
    // test.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                             : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
    if (!inRange)
        return path + ": " + value.dump() + " is outside the 32-bit range";
    out = static_cast<std::int32_t>(value.get<std::int64_t>());
    return "";
}

std::string ReadBool(const json& value, const std::string& path, bool& out) {
    if (!value.is_boolean())
        return path + ": expected true or false";
    out = value.get<bool>();
    return "";
}

std::string ReadText(const json& value, const std::string& path, std::optional<std::string>& out) {
    if (value.is_null()) {
        out.reset();
        return "";
    }
    if (!value.is_string())
        return path + ": expected a string or null";
    out = value.get<std::string>();
    return "";
}

// Fields that are missing keep the defaults of the item passed in. The path grows on the way down,
// so a bad value in the third skin is reported as "ListSkins[2].CountAds: expected an integer".
std::string ReadItem(const json& value, const std::string& path, ItemSaveData& out) {
    if (!value.is_object())
        return path + ": expected an object";
    for (const auto& [key, field] : value.items()) {
        std::string error = key == "ID"         ? ReadInt(field, path + ".ID", out.ID)
                            : key == "IsBuyed"  ? ReadBool(field, path + ".IsBuyed", out.IsBuyed)
                            : key == "CountAds" ? ReadInt(field, path + ".CountAds", out.CountAds)
                                                : path + ": unknown field " + key;
        if (!error.empty())
            return error;
    }
    return "";
}

std::string ReadItems(const json& value, const std::string& path,
                      std::optional<std::vector<ItemSaveData>>& out) {
    if (value.is_null()) {
        out.reset();
        return "";
    }
    if (!value.is_array())
        return path + ": expected an array or null";
    // Makes the list present before any item is read, so [] gives an empty list rather than an
    // absent one. After a bad item the list is left half filled, which is harmless because
    // FromJson then drops the whole record.
    out.emplace();
    for (std::size_t i = 0; i < value.size(); ++i) {
        ItemSaveData item;
        if (std::string error = ReadItem(value[i], path + "[" + std::to_string(i) + "]", item);
            !error.empty())
            return error;
        out->push_back(item);
    }
    return "";
}

std::string ReadField(const std::string& key, const json& value, GameData& out) {
    if (key == "IsNotFirstGame")
        return ReadBool(value, key, out.IsNotFirstGame);
    if (key == "Ver")
        return ReadText(value, key, out.Ver);
    if (key == "PlayerName")
        return ReadText(value, key, out.PlayerName);
    // The integer fields share one reader, so they are matched through a table of name and target;
    // a new integer field needs a row here and a member in ToJson.
    const std::pair<const char*, std::int32_t*> ints[] = {{"Coin", &out.Coin},
                                                          {"Diamond", &out.Diamond},
                                                          {"Level", &out.Level},
                                                          {"PlayerBodyID", &out.PlayerBodyID},
                                                          {"PlayerTrailID", &out.PlayerTrailID}};
    for (const auto& [name, field] : ints)
        if (key == name)
            return ReadInt(value, key, *field);
    if (key == "ListSkins")
        return ReadItems(value, key, out.ListSkins);
    if (key == "ListTrails")
        return ReadItems(value, key, out.ListTrails);
    return "unknown field " + key;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where and why.
std::string ParseMessage(const std::exception& e) {
    std::string message = e.what();
    // Cuts through the first "] " only when the text starts with the library's prefix, so a
    // bracket inside any other message does not cost it its beginning.
    if (auto end = message.find("] "); message.rfind("[json.exception", 0) == 0 && end != std::string::npos)
        message.erase(0, end + 2);
    return message;
}

}  // namespace

std::string GameDataJson::ToJson(const GameData& data) {
    // ordered_json keeps members in the order listed here; plain json would sort them by name.
    ordered_json out = {{"IsNotFirstGame", data.IsNotFirstGame},
                        {"Ver", Text(data.Ver)},
                        {"PlayerName", Text(data.PlayerName)},
                        {"Coin", data.Coin},
                        {"Diamond", data.Diamond},
                        {"Level", data.Level},
                        {"PlayerBodyID", data.PlayerBodyID},
                        {"PlayerTrailID", data.PlayerTrailID},
                        {"ListSkins", Items(data.ListSkins)},
                        {"ListTrails", Items(data.ListTrails)}};
    // Text that is not UTF-8 (possible only in a record built in code) is shown with replacement marks.
    return out.dump(2, ' ', false, ordered_json::error_handler_t::replace);
}

// Exceptions from the JSON library and failed allocations are turned into an error in the result,
// so the caller needs to test only Ok().
GameDataJson::ParseResult GameDataJson::FromJson(std::string_view text) {
    ParseResult result;
    try {
        const json document = json::parse(text);
        if (!document.is_object()) {
            result.error = "the save record must be a JSON object";
            return result;
        }
        // Fields are read into a local record that moves into the result after the last one
        // passes, so a failure never exposes a partly read record.
        GameData data;
        // A plain json object iterates in name order, not text order: with faults in both Level
        // and Coin, the one in Coin is reported.
        for (const auto& [key, value] : document.items())
            if (result.error = ReadField(key, value, data); !result.error.empty())
                return result;
        result.data = std::move(data);
    } catch (const json::exception& e) {
        result.data.reset();
        result.error = ParseMessage(e);
    } catch (const std::bad_alloc&) {
        result.data.reset();
        result.error = "out of memory while reading the JSON";
    }
    return result;
}

}  // namespace MorvaneSdk::GameTool::SaveData
