/*
 * Finds a member's index by a linear, exact name comparison; with duplicate names the first wins.
 */
#include "engine/serialization/ClassInfo.h"

namespace engine::nrbf {

std::optional<std::size_t> ClassInfo::FindMember(std::string_view memberName) const {
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].name == memberName)
            return i;
    return std::nullopt;
}

}  // namespace engine::nrbf
