#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/serialization/Graph.h"

namespace engine::nrbf {

// Checks that a graph is one the format can carry and the reader would accept: every reference
// lands on a node, every value fits its member's or element's type, every primitive and string is
// writable, there is no cycle, and no chain of references is longer than the depth limit.
class GraphValidator {
  public:
    struct Issue {
        NodeId node = 0;      // the node whose content is at fault
        std::string message;  // names nodes through the caller's namer
    };
    // How messages name a node ("object 7" for the reader, "node 3" for the writer).
    using Namer = std::function<std::string(NodeId)>;

    static std::optional<Issue> Check(const Graph& graph, std::size_t maxDepth, const Namer& name);

    // Why `value` cannot sit in a slot of type `type`, or empty when it can.
    static std::string Fits(const Graph& graph, const MemberType& type, const Value& value, const Namer& name);
    static std::string CheckType(const MemberType& type);
};

}  // namespace engine::nrbf
