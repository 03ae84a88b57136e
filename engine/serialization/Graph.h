#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Node.h"

namespace engine::nrbf {

// An object graph of the binary format: nodes addressed by index and a root. The reader produces one,
// the writer consumes one; in between it is plain data. Nodes may be shared (two slots referring to
// the same node) but a graph the reader returns never has a cycle, and the writer refuses one.
class Graph {
  public:
    NodeId Add(Node node);
    NodeId AddString(std::string text) { return Add(StringNode{std::move(text)}); }
    NodeId AddClass(std::shared_ptr<const ClassInfo> info, std::vector<Value> values) {
        return Add(ClassNode{std::move(info), std::move(values)});
    }
    NodeId AddArray(MemberType element, std::vector<Value> elements, ArrayShape shape = ArrayShape::Single) {
        return Add(ArrayNode{std::move(element), shape, std::move(elements)});
    }

    std::size_t Size() const { return _nodes.size(); }
    bool Contains(NodeId id) const { return id < _nodes.size(); }
    // Precondition: Contains(id).
    Node& At(NodeId id) {
        assert(Contains(id));
        return _nodes[id];
    }
    const Node& At(NodeId id) const {
        assert(Contains(id));
        return _nodes[id];
    }

    // Typed views: null when the node is absent or of another kind.
    const StringNode* StringAt(NodeId id) const;
    const ClassNode* ClassAt(NodeId id) const;
    const ArrayNode* ArrayAt(NodeId id) const;
    // Same, through a value; null for a null or primitive value.
    const StringNode* StringAt(const Value& value) const;
    const ClassNode* ClassAt(const Value& value) const;
    const ArrayNode* ArrayAt(const Value& value) const;

    // The value of a class object's member by name, or null when the class has no such member.
    static const Value* Member(const ClassNode& object, std::string_view name);

    NodeId Root() const { return _root; }
    void SetRoot(NodeId root) { _root = root; }

    void Reserve(std::size_t nodes) { _nodes.reserve(nodes); }

  private:
    std::vector<Node> _nodes;
    NodeId _root = 0;
};

}  // namespace engine::nrbf
