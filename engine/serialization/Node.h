#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/serialization/ClassInfo.h"
#include "engine/serialization/FormatCodes.h"
#include "engine/serialization/MemberType.h"
#include "engine/serialization/Value.h"

namespace engine::nrbf {

// The three kinds of node a graph holds. Objects of the same class share one ClassInfo.

struct StringNode {
    std::string text;  // UTF-8
};

struct ClassNode {
    std::shared_ptr<const ClassInfo> info;
    std::vector<Value> values;  // one per member, in the class's member order
};

struct ArrayNode {
    MemberType element;
    // Jagged marks an array whose elements are arrays; the stream says so and keeps saying so.
    ArrayShape shape = ArrayShape::Single;
    std::vector<Value> elements;
};

using Node = std::variant<StringNode, ClassNode, ArrayNode>;

}  // namespace engine::nrbf
