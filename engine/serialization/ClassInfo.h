#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/MemberType.h"

namespace engine::nrbf {

// One member of a class: its name and, when the class carries member types, its type.
struct MemberInfo {
    std::string name;
    MemberType type;

    bool operator==(const MemberInfo&) const = default;
};

// A class as the stream describes it. A system class has no library. A class written without member
// types (the "...WithMembers" records) has `typed` false; its members still carry the types its values
// are written with (bare for a primitive, a record otherwise), which the reader takes from what it
// knows of the class, Object when it knows nothing.
struct ClassInfo {
    std::string name;
    std::optional<std::string> library;
    std::vector<MemberInfo> members;
    bool typed = true;

    bool IsSystem() const { return !library.has_value(); }
    std::optional<std::size_t> FindMember(std::string_view memberName) const;

    bool operator==(const ClassInfo&) const = default;
};

}  // namespace engine::nrbf
