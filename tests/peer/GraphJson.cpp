/*
 * Turns an object graph into JSON that can be compared with another graph's. Describer walks from
 * the root and numbers strings, arrays and classes as it first meets them, so shared objects and
 * cycles come out as references. The numbers belong to one Describer, and a new one is made for
 * each graph. Member types and primitives have descriptions of their own, which the walk uses for
 * its leaves.
 */
#include "tests/peer/GraphJson.h"

#include <cstdio>
#include <unordered_map>

namespace engine::nrbf::test {
namespace {

using nlohmann::json;

// Pads with zeros to a fixed width, so 1.0f becomes 0x3F800000. The longest text, 0x and 16
// digits, fits the buffer with its terminator.
std::string Hex(std::uint64_t bits, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(bits));
    return text;
}

// Floating-point values are written as their bits, so negative zero and different NaNs stay
// distinct and no rounding enters the comparison.
std::string PrimitiveText(const Primitive& value) {
    switch (value.Type()) {
        case PrimitiveType::Boolean:
            return value.AsBool() ? "true" : "false";
        case PrimitiveType::Single:
            return Hex(value.Bits(), 8);
        case PrimitiveType::Double:
            return Hex(value.Bits(), 16);
        case PrimitiveType::Decimal:
            return value.DecimalText();
        // These are read as unsigned, so a UInt64 above the signed range does not turn negative. A
        // Char comes out as its number, not as a letter.
        case PrimitiveType::Byte:
        case PrimitiveType::Char:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
        case PrimitiveType::DateTime:
            return std::to_string(value.AsUInt64());
        default:
            return std::to_string(value.AsInt64());
    }
}

class Describer {
  public:
    explicit Describer(const Graph& graph) : _graph(graph) {}

    json Value(const nrbf::Value& value) {
        if (value.IsNull())
            return nullptr;
        if (value.IsPrimitive())
            return GraphJson::Describe(value.GetPrimitive());
        return NodeValue(value.GetNode());
    }

    json NodeValue(NodeId node) {
        if (auto known = _numbers.find(node); known != _numbers.end())
            return {{"ref", known->second}};
        const int number = static_cast<int>(_numbers.size()) + 1;
        // The number is stored before the children are visited. An object that contains itself
        // then finds its own number and becomes a ref instead of recursing without end.
        _numbers.emplace(node, number);
        json out = {{"id", number}};
        if (const StringNode* text = _graph.StringAt(node))
            out["string"] = text->text;
        else if (const ArrayNode* array = _graph.ArrayAt(node))
            Array(*array, out);
        else
            Class(*_graph.ClassAt(node), out);
        return out;
    }

  private:
    void Array(const ArrayNode& array, json& out) {
        out["array"] = GraphJson::Describe(array.element);
        // Starting from an explicit array makes an empty one print as [] and not as null.
        out["elements"] = json::array();
        for (const nrbf::Value& element : array.elements)
            out["elements"].push_back(Value(element));
    }

    void Class(const ClassNode& object, json& out) {
        out["class"] = object.info->name;
        out["library"] = object.info->library ? json(*object.info->library) : json(nullptr);
        out["members"] = json::array();
        for (std::size_t i = 0; i < object.values.size(); ++i) {
            // Values and members are matched by index, so the class info needs an entry for each
            // value.
            const MemberInfo& member = object.info->members[i];
            json type = object.info->typed ? GraphJson::Describe(member.type) : json(nullptr);
            out["members"].push_back(
                {{"name", member.name}, {"type", type}, {"value", Value(object.values[i])}});
        }
    }

    const Graph& _graph;
    std::unordered_map<NodeId, int> _numbers;
};

}  // namespace

json GraphJson::Describe(const Graph& graph) {
    return Describer(graph).NodeValue(graph.Root());
}

json GraphJson::Describe(const MemberType& type) {
    json out = {{"kind", ToString(type.kind)}};
    if (type.HasPrimitive())
        out["primitive"] = ToString(type.primitive);
    if (type.HasClassName())
        out["name"] = type.className;
    if (type.kind == BinaryType::Class)
        out["library"] = type.library;
    return out;
}

json GraphJson::Describe(const Primitive& value) {
    return {{ToString(value.Type()), PrimitiveText(value)}};
}

}  // namespace engine::nrbf::test
