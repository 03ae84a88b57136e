/*
 * Checks an object graph and reports the first problem found as a node id with a text. Check goes
 * from the root to the content of each node and then to the reference walk, and that order
 * matters: the content pass proves that referenced ids exist, which the walk depends on when it
 * indexes by them. Helpers return an empty string for no problem, and callers put the member or
 * element concerned in front of a non-empty one.
 */
#include "engine/serialization/GraphValidator.h"

#include <algorithm>
#include <vector>

#include "engine/serialization/PrimitiveCodec.h"
#include "engine/serialization/Utf8.h"

namespace engine::nrbf {
namespace {

using Issue = GraphValidator::Issue;
using Namer = GraphValidator::Namer;

// Gives the walk one view of a node's outgoing values. A string has none and gets the empty
// vector, which is static so that the returned reference stays valid.
const std::vector<Value>& Slots(const Node& node) {
    static const std::vector<Value> kNone;
    if (auto* object = std::get_if<ClassNode>(&node))
        return object->values;
    if (auto* array = std::get_if<ArrayNode>(&node))
        return array->elements;
    return kNone;
}

std::string ArrayFits(const ArrayNode* array, const MemberType& type) {
    if (!array)
        return "expected an array for a member of type " + type.Describe();
    // Each declared array kind accepts one element type; for PrimitiveArray the primitive must
    // match too, not just the kind.
    bool fits =
        (type.kind == BinaryType::ObjectArray && array->element.kind == BinaryType::Object) ||
        (type.kind == BinaryType::StringArray && array->element.kind == BinaryType::String) ||
        (type.kind == BinaryType::PrimitiveArray && array->element == MemberType::Primitive(type.primitive));
    return fits ? ""
                : "an array of " + array->element.Describe() + " where " + type.Describe() + " is declared";
}

std::string CheckClass(const ClassNode& object) {
    if (!object.info)
        return "a class object without class information";
    const ClassInfo& info = *object.info;
    if (info.name.empty() || (info.library && info.library->empty()))
        return "a class or library with an empty name";
    // Equal counts let CheckContent use one index for both members and values.
    if (object.values.size() != info.members.size())
        return "class " + info.name + " has " + std::to_string(info.members.size()) + " members but " +
               std::to_string(object.values.size()) + " values";
    for (const MemberInfo& member : info.members) {
        if (std::string why = GraphValidator::CheckType(member.type); !why.empty())
            return "member " + member.name + " of class " + info.name + ": " + why;
    }
    return "";
}

std::string CheckContent(const Graph& graph, const Node& node, const Namer& name) {
    if (auto* text = std::get_if<StringNode>(&node))
        return Utf8::IsValid(text->text) ? "" : "a string that is not valid UTF-8";
    if (auto* object = std::get_if<ClassNode>(&node)) {
        // Must come first: the loop below dereferences info and indexes its members by value
        // position.
        if (std::string why = CheckClass(*object); !why.empty())
            return why;
        for (std::size_t i = 0; i < object->values.size(); ++i) {
            const MemberInfo& member = object->info->members[i];
            if (std::string why = GraphValidator::Fits(graph, member.type, object->values[i], name);
                !why.empty())
                return "member " + member.name + " of class " + object->info->name + ": " + why;
        }
        return "";
    }
    const auto& array = std::get<ArrayNode>(node);
    if (std::string why = GraphValidator::CheckType(array.element); !why.empty())
        return "array elements: " + why;
    for (std::size_t i = 0; i < array.elements.size(); ++i)
        if (std::string why = GraphValidator::Fits(graph, array.element, array.elements[i], name);
            !why.empty())
            return "element " + std::to_string(i) + ": " + why;
    return "";
}

// Depth-first over references without recursion, so that a long chain cannot exhaust the stack.
class CycleAndDepthCheck {
  public:
    // State and depth have one entry per node id, so the graph must not grow during the check. It
    // and the namer are held by reference and must outlive this object.
    CycleAndDepthCheck(const Graph& graph, std::size_t maxDepth, const Namer& name)
        : _graph(graph),
          _maxDepth(maxDepth),
          _name(name),
          _state(graph.Size(), State::Unvisited),
          _depth(graph.Size(), 0) {}

    std::optional<Issue> Run() {
        // Starting from each unvisited node also covers nodes that the root does not reach.
        for (NodeId start = 0; start < _graph.Size(); ++start)
            if (_state[start] == State::Unvisited)
                if (auto issue = Walk(start))
                    return issue;
        return std::nullopt;
    }

  private:
    // Active means on the stack: the node being advanced or one of its ancestors. Done means its
    // depth is final.
    enum class State : std::uint8_t { Unvisited, Active, Done };
    struct Frame {
        NodeId node;
        std::size_t next;
    };

    std::optional<Issue> Walk(NodeId start) {
        _stack.push_back({start, 0});
        _state[start] = State::Active;
        while (!_stack.empty()) {
            if (auto issue = Advance())
                return issue;
        }
        return std::nullopt;
    }

    // Takes one step: pushes an unvisited child, accounts for a finished one, or finishes the node
    // when its slots run out. The frame's `next` remembers where to go on once the child is
    // popped.
    std::optional<Issue> Advance() {
        Frame& frame = _stack.back();
        const std::vector<Value>& slots = Slots(_graph.At(frame.node));
        while (frame.next < slots.size() && !slots[frame.next].IsNode())
            ++frame.next;
        if (frame.next == slots.size())
            return Finish();
        // Copied, because the push_back below may reallocate the stack and invalidate `frame`;
        // `next` is advanced before that for the same reason.
        const NodeId parent = frame.node;
        const NodeId child = slots[frame.next++].GetNode();
        // A reference to an Active node closes a loop, a node that refers to itself included.
        if (_state[child] == State::Active)
            return Issue{parent,
                         _name(parent) + " refers to " + _name(child) + ", which contains it: a cycle"};
        if (_state[child] == State::Unvisited) {
            _state[child] = State::Active;
            _stack.push_back({child, 0});
        } else {
            // A shared child that is already Done is not walked again, so its depth is passed up
            // here and not in Finish.
            _depth[parent] = std::max(_depth[parent], _depth[child] + 1);
        }
        return std::nullopt;
    }

    std::optional<Issue> Finish() {
        const NodeId node = _stack.back().node;
        _stack.pop_back();
        _state[node] = State::Done;
        // Depth counts the nodes on the longest chain, a leaf being 1. In a chain 0 -> 1 -> 2,
        // node 2 finishes with 1, node 1 with 2 and node 0 with 3, so a limit of 2 reports node 0.
        _depth[node] = std::max<std::size_t>(_depth[node], 1);
        if (_depth[node] > _maxDepth)
            return Issue{node, _name(node) + " starts a chain of references deeper than " +
                                   std::to_string(_maxDepth) + " objects"};
        if (!_stack.empty()) {
            std::size_t& parentDepth = _depth[_stack.back().node];
            parentDepth = std::max(parentDepth, _depth[node] + 1);
        }
        return std::nullopt;
    }

    const Graph& _graph;
    std::size_t _maxDepth;
    const Namer& _name;
    std::vector<State> _state;
    std::vector<std::size_t> _depth;
    std::vector<Frame> _stack;
};

}  // namespace

std::string GraphValidator::CheckType(const MemberType& type) {
    if (type.HasPrimitive() && !PrimitiveTypeFromCode(static_cast<std::uint8_t>(type.primitive)))
        return std::string("primitive type ") + ToString(type.primitive) + " cannot type a value";
    if (type.HasClassName() && type.className.empty())
        return "a class type without a name";
    // A library is demanded for Class alone; a SystemClass type passes without one.
    if (type.kind == BinaryType::Class && type.library.empty())
        return "class type " + type.className + " without a library";
    if (static_cast<std::uint8_t>(type.kind) > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        return "an unknown binary type";
    return "";
}

std::string GraphValidator::Fits(const Graph& graph, const MemberType& type, const Value& value,
                                 const Namer& name) {
    if (value.IsPrimitive()) {
        if (type.kind == BinaryType::Primitive && value.GetPrimitive().Type() != type.primitive)
            return std::string("a ") + ToString(value.GetPrimitive().Type()) + " where " + type.Describe() +
                   " is declared";
        // Relies on the order of the codes: from ObjectArray up are the array kinds. Object,
        // SystemClass and Class let a bare primitive through to the check of its value.
        if (type.kind == BinaryType::String || type.kind >= BinaryType::ObjectArray)
            return "a bare primitive where " + type.Describe() + " is declared";
        return PrimitiveCodec::Check(value.GetPrimitive());
    }
    if (type.kind == BinaryType::Primitive)
        return "no value for a member of type " + type.Describe();
    // Null fits every kind but Primitive, which was turned away above.
    if (value.IsNull())
        return "";
    if (!graph.Contains(value.GetNode()))
        return "a reference to " + name(value.GetNode()) + ", which does not exist";
    switch (type.kind) {
        case BinaryType::String:
            return graph.StringAt(value) ? "" : "a String member refers to " + name(value.GetNode());
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray:
            return ArrayFits(graph.ArrayAt(value), type);
        // Object, SystemClass and Class accept an existing node of whatever kind; the class name
        // is not compared.
        default:
            return "";
    }
}

std::optional<Issue> GraphValidator::Check(const Graph& graph, std::size_t maxDepth, const Namer& name) {
    // An empty graph fails here, since no root id can exist in it.
    if (!graph.Contains(graph.Root()))
        return Issue{graph.Root(), "the root " + name(graph.Root()) + " does not exist"};
    for (NodeId id = 0; id < graph.Size(); ++id)
        if (std::string why = CheckContent(graph, graph.At(id), name); !why.empty())
            return Issue{id, why};
    return CycleAndDepthCheck(graph, maxDepth, name).Run();
}

}  // namespace engine::nrbf
