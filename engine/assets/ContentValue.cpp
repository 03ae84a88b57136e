/*
 * Answers typed questions about one JSON node held behind an untyped pointer. Each accessor casts
 * the pointer back and looks at the node's type; on a mismatch it gives a neutral result, such as
 * false, 0, an empty string or a null view, instead of throwing. At and Find return new views into
 * the same document, so going down a tree copies no JSON. A caller that must tell a mismatch from
 * a real false or 0 has to ask GetKind first.
 */
#include "engine/assets/ContentValue.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The cast is unchecked, so the pointer must be a live nlohmann::json.
const nlohmann::json& Json(const void* node) {
    return *static_cast<const nlohmann::json*>(node);
}

}  // namespace

ContentValue::Kind ContentValue::GetKind() const {
    const nlohmann::json& j = Json(_node);
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            return Kind::Bool;
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return Kind::Integer;
        case nlohmann::json::value_t::number_float:
            return Kind::Number;
        case nlohmann::json::value_t::string:
            return Kind::String;
        case nlohmann::json::value_t::array:
            return Kind::Array;
        case nlohmann::json::value_t::object:
            return Kind::Object;
        // Besides null, this takes in the library's binary and discarded types.
        default:
            return Kind::Null;
    }
}

const char* ContentValue::KindName() const {
    switch (GetKind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Integer:
            return "an integer";
        case Kind::Number:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "null";
}

bool ContentValue::AsBool() const {
    // get_ptr gives null for another type, so the number 1 and the string "true" both read as
    // false.
    const bool* value = Json(_node).get_ptr<const bool*>();
    return value && *value;
}

bool ContentValue::AsInteger(int64_t& out) const {
    const nlohmann::json& j = Json(_node);
    if (const auto* value = j.get_ptr<const nlohmann::json::number_integer_t*>()) {
        out = *value;
        return true;
    }
    if (const auto* value = j.get_ptr<const nlohmann::json::number_unsigned_t*>()) {
        if (*value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return false;
        out = static_cast<int64_t>(*value);
        return true;
    }
    return false;
}

double ContentValue::AsNumber() const {
    const nlohmann::json& j = Json(_node);
    if (const auto* value = j.get_ptr<const nlohmann::json::number_float_t*>())
        return *value;
    // A whole number such as 3 is not stored as a float, so it is converted here; beyond 2^53 the
    // result may be rounded.
    if (const auto* value = j.get_ptr<const nlohmann::json::number_integer_t*>())
        return static_cast<double>(*value);
    if (const auto* value = j.get_ptr<const nlohmann::json::number_unsigned_t*>())
        return static_cast<double>(*value);
    return 0.0;
}

const std::string& ContentValue::AsString() const {
    // Static, because the returned reference must outlive the call.
    static const std::string kEmpty;
    const std::string* value = Json(_node).get_ptr<const std::string*>();
    return value ? *value : kEmpty;
}

size_t ContentValue::Size() const {
    const nlohmann::json& j = Json(_node);
    // The library reports size 1 for a plain string or number, so without the type test a loop
    // over Size would run once on a scalar.
    return (j.is_array() || j.is_object()) ? j.size() : 0;
}

ContentValue ContentValue::At(size_t index) const {
    static const nlohmann::json kNull;
    const nlohmann::json& j = Json(_node);
    // Indexing a const array out of range is undefined in the library, hence the check before it.
    // The static null gives the returned view something lasting to point at.
    if (!j.is_array() || index >= j.size())
        return ContentValue(&kNull);
    return ContentValue(&j[index]);
}

std::optional<ContentValue> ContentValue::Find(std::string_view member) const {
    const nlohmann::json& j = Json(_node);
    if (!j.is_object())
        return std::nullopt;
    auto it = j.find(member);
    if (it == j.end())
        return std::nullopt;
    // A member written as null is found and comes back as a view of kind Null; nullopt means that
    // it is absent.
    return ContentValue(&*it);
}

std::vector<std::string> ContentValue::MemberNames() const {
    std::vector<std::string> names;
    const nlohmann::json& j = Json(_node);
    if (!j.is_object())
        return names;
    // The library keeps members sorted by key, so {"b": 1, "a": 2} gives a, b and not the order of
    // the file.
    for (auto it = j.begin(); it != j.end(); ++it)
        names.push_back(it.key());
    return names;
}

}  // namespace engine
