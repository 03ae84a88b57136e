/*
 * Stores nodes in one growing vector and looks them up by index, with std::get_if choosing between
 * a typed pointer and null. Node pointers handed out point into that vector, so a later Add can
 * reallocate it and leave them dangling.
 */
#include "engine/serialization/Graph.h"

namespace engine::nrbf {
namespace {

template <class T>
const T* Typed(const std::vector<Node>& nodes, NodeId id) {
    return id < nodes.size() ? std::get_if<T>(&nodes[id]) : nullptr;
}

}  // namespace

NodeId Graph::Add(Node node) {
    _nodes.push_back(std::move(node));
    // The id is the new node's position; the first is 0, also the default root.
    return static_cast<NodeId>(_nodes.size() - 1);
}

const StringNode* Graph::StringAt(NodeId id) const {
    return Typed<StringNode>(_nodes, id);
}
const ClassNode* Graph::ClassAt(NodeId id) const {
    return Typed<ClassNode>(_nodes, id);
}
const ArrayNode* Graph::ArrayAt(NodeId id) const {
    return Typed<ArrayNode>(_nodes, id);
}

const StringNode* Graph::StringAt(const Value& value) const {
    return value.IsNode() ? StringAt(value.GetNode()) : nullptr;
}
const ClassNode* Graph::ClassAt(const Value& value) const {
    return value.IsNode() ? ClassAt(value.GetNode()) : nullptr;
}
const ArrayNode* Graph::ArrayAt(const Value& value) const {
    return value.IsNode() ? ArrayAt(value.GetNode()) : nullptr;
}

const Value* Graph::Member(const ClassNode& object, std::string_view name) {
    if (!object.info)
        return nullptr;
    auto index = object.info->FindMember(name);
    // Nothing here enforces as many values as members, so the index is checked against both.
    if (!index || *index >= object.values.size())
        return nullptr;
    return &object.values[*index];
}

}  // namespace engine::nrbf
