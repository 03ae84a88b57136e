#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/serialization/ByteWriter.h"
#include "engine/serialization/Graph.h"
#include "engine/serialization/ReadLimits.h"

namespace engine::nrbf {

// Writes a Graph as one serialized stream, laid out the way the platform's own serializer lays it
// out: the root is object 1; objects are written breadth-first in the order they are first referred
// to; a string is written inline where it first appears and referred to afterwards; every class
// object and every array is a record of its own, referred to by id (a list's item array included);
// a library record comes before its first use and shares the id sequence with the objects; a class
// seen again is written as ClassWithId; runs of nulls in arrays are compressed.
// A graph the reader would refuse (see GraphValidator) is refused with a message, nothing written.
class NrbfWriter {
  public:
    struct Result {
        std::vector<std::uint8_t> bytes;
        std::string error;  // empty on success
        bool Ok() const { return error.empty(); }
    };

    static Result Write(const Graph& graph, std::size_t maxDepth = ReadLimits{}.maxDepth);

  private:
    explicit NrbfWriter(const Graph& graph) : _graph(graph), _ids(graph.Size(), 0) {}

    void WriteStream();
    void WriteNode(NodeId node);
    void WriteClass(NodeId node, const ClassNode& object);
    void WriteClassRecord(std::int32_t id, const ClassInfo& info);
    void WriteArray(NodeId node, const ArrayNode& array);
    void WriteElements(const ArrayNode& array);
    void WriteValue(const MemberType& type, const Value& value);
    void WriteNullRun(std::size_t count);
    void WriteTypeDetail(const MemberType& type);
    void EnsureLibrary(const std::string& name);
    void EnsureLibraries(const ClassInfo& info);
    std::int32_t LibraryId(const std::string& name) const { return _libraries.at(name); }
    std::int32_t Assign(NodeId node);
    // The object id whose record describes this class, or 0 when none has yet.
    std::int32_t WrittenClass(const ClassInfo& info) const;

    const Graph& _graph;
    ByteWriter _out;
    std::vector<std::int32_t> _ids;  // 0 until a node is given its id
    std::int32_t _nextId = 1;
    std::vector<NodeId> _queue;
    std::size_t _head = 0;
    std::unordered_map<std::string, std::int32_t> _libraries;
    // Classes already described, with the object whose record carries the description; a class
    // equal to one of them (even as another ClassInfo) is written as a reuse of it.
    std::unordered_map<const ClassInfo*, std::int32_t> _classesByAddress;
    std::unordered_multimap<std::string, std::pair<const ClassInfo*, std::int32_t>> _classesByName;
};

}  // namespace engine::nrbf
