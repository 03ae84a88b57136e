/*
 * Turns the settings map into JSON text and back. Decode checks in a fixed order (parse, root
 * object, version, then values), and the first failure rejects the text. A single bad entry does
 * not fail the text; it is collected as a ready-made log line beside the good values.
 * IsStorableKey tells beforehand whether a key can go through Encode unchanged.
 */
#include "engine/prefs/SettingsFileFormat.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr const char* kVersionField = "version";
constexpr const char* kValuesField = "values";

std::string Quoted(const std::string& key) {
    return Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool ReadInt32(const Json& value, int32_t& out) {
    // The unsigned test has to come first because the library counts unsigned numbers as integers
    // too: 18446744073709551615 read as int64_t would turn into -1 and pass the range check. Here
    // it is refused, as is 3000000000, while -3 takes the signed path below.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (!value.is_number_integer())
        return false;
    auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

std::string CheckVersion(const Json& root) {
    auto version = root.find(kVersionField);
    if (version == root.end() || !version->is_number_integer())
        return "no integer \"version\"";
    if (*version != SettingsFileFormat::kVersion)
        return "unsupported version " + version->dump();
    return {};
}

// What a value that is left out was, short enough for a log line: ASCII only, so a cut cannot split
// a character.
std::string Describe(const Json& value) {
    if (value.is_object())
        return "an object";
    if (value.is_array())
        return "an array";
    // A plain 100-character string dumps as 102 characters with its quotes and is logged as 43:
    // the first 40 and the dots.
    constexpr size_t kShown = 40;
    std::string text = value.dump(-1, ' ', /*ensure_ascii=*/true, Json::error_handler_t::replace);
    return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

std::string ReadValues(const Json& root, SettingsFileFormat::Decoded& out) {
    auto found = root.find(kValuesField);
    if (found == root.end() || !found->is_object())
        return "no \"values\" object";
    for (const auto& [key, value] : found->items()) {
        int32_t number = 0;
        if (ReadInt32(value, number))
            out.values.emplace(key, number);
        else
            out.dropped.push_back(Quoted(key) + " holds " + Describe(value) + ", not a 32-bit integer");
    }
    return {};
}

}  // namespace

std::string SettingsFileFormat::Encode(const SettingsValues& values) {
    Json root = Json::object();
    root[kVersionField] = kVersion;
    Json& stored = root[kValuesField] = Json::object();
    for (const auto& [key, value] : values)
        stored[key] = value;
    // Keys were checked on the way in; replace keeps an encoder failure from ever becoming a throw.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

SettingsFileFormat::Decoded SettingsFileFormat::Decode(std::string_view text) {
    Decoded result;
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        result.error = "not valid JSON";
        return result;
    }
    if (!root.is_object()) {
        result.error = "not a JSON object";
        return result;
    }
    result.error = CheckVersion(root);
    if (result.error.empty())
        result.error = ReadValues(root, result);
    // A result with an error carries no values and no dropped lines, so a caller can decide on the
    // error alone.
    if (!result.error.empty())
        result = Decoded{{}, std::move(result.error), {}};
    return result;
}

bool SettingsFileFormat::IsStorableKey(std::string_view key) {
    // dump() with its default strict handler throws on invalid UTF-8, so the exception itself is
    // the answer; the replace handler used by Encode would hide the bad key.
    try {
        (void)Json(std::string(key)).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

}  // namespace engine
