#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A read-only view of one value of a content file. It keeps the JSON library out of the headers that
// every component includes; it is valid only while the document it points into lives.
class ContentValue {
  public:
    enum class Kind { Null, Bool, Integer, Number, String, Array, Object };

    // node is a const nlohmann::json*; only the loader makes these.
    explicit ContentValue(const void* node) : _node(node) {}

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    // "null", "a boolean", "an integer", "a number", "a string", "an array", "an object".
    const char* KindName() const;

    bool AsBool() const;
    // False when the value is not an integer or does not fit 64 signed bits.
    bool AsInteger(int64_t& out) const;
    // Integers and numbers alike.
    double AsNumber() const;
    const std::string& AsString() const;

    // Elements of an array, members of an object.
    size_t Size() const;
    ContentValue At(size_t index) const;
    std::optional<ContentValue> Find(std::string_view member) const;
    std::vector<std::string> MemberNames() const;

    const void* Node() const { return _node; }

  private:
    const void* _node;
};

}  // namespace engine
