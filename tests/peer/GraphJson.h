#pragma once

#include <nlohmann/json.hpp>

#include "engine/serialization/Graph.h"

namespace engine::nrbf::test {

// Describes a graph in the peer's JSON form (see GraphDump.cs): nodes numbered in depth-first order
// of first visit from the root, a later visit as {"ref": n}; classes with library and typed members;
// arrays with their element type; primitives as {"Type": "text"}, floating-point values as bits.
// Two graphs describe alike exactly when they hold the same objects, values and sharing.
class GraphJson {
  public:
    static nlohmann::json Describe(const Graph& graph);
    static nlohmann::json Describe(const MemberType& type);
    static nlohmann::json Describe(const Primitive& value);
};

}  // namespace engine::nrbf::test
