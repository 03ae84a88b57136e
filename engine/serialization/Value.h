#pragma once

#include <cstdint>

#include "engine/serialization/Primitive.h"

namespace engine::nrbf {

// Index of a node in its Graph.
using NodeId = std::uint32_t;

// What a member or an array slot holds: nothing, a bare primitive, or a node of the graph (a string,
// a class object, an array) that other slots may share.
class Value {
  public:
    enum class Kind : std::uint8_t { Null, Primitive, Node };

    Value() = default;
    static Value Null() { return {}; }
    static Value Of(Primitive primitive) {
        Value value;
        value._kind = Kind::Primitive;
        value._primitive = std::move(primitive);
        return value;
    }
    static Value Ref(NodeId node) {
        Value value;
        value._kind = Kind::Node;
        value._node = node;
        return value;
    }

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsPrimitive() const { return _kind == Kind::Primitive; }
    bool IsNode() const { return _kind == Kind::Node; }
    // Meaningful only for the matching kind.
    const Primitive& GetPrimitive() const { return _primitive; }
    NodeId GetNode() const { return _node; }

    bool operator==(const Value& other) const = default;

  private:
    Kind _kind = Kind::Null;
    NodeId _node = 0;
    Primitive _primitive = Primitive::Int32(0);
};

}  // namespace engine::nrbf
