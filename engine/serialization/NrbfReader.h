#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serialization/ByteReader.h"
#include "engine/serialization/Graph.h"
#include "engine/serialization/KnownClasses.h"
#include "engine/serialization/ReadLimits.h"

namespace engine::nrbf {

// Reads one serialized object graph (header, records, message end) into a Graph. The input is
// treated as hostile: only the records of the format's object graphs are accepted, nothing is looked
// up or created from a name in the stream, every length and count is checked against the bytes that
// are actually left (and the limits) before anything is allocated, and forward references, shared
// objects, cycles, dangling and duplicate ids are resolved or refused. Any failure comes back as one
// message "offset N: ..."; nothing throws. What is read but does not stop the reading (bytes after
// the message end) comes back as warnings.
//
// A class record without member types takes them from what is known of the class: an earlier record
// of the same class with types, else the caller's `known` classes; a member of a class known to
// neither reads as Object (its value is then a record of its own, which says what it is).
class NrbfReader {
  public:
    struct Result {
        std::optional<Graph> graph;
        std::string error;                  // empty on success
        std::vector<std::string> warnings;  // each one line, "offset N: ..."
        bool Ok() const { return graph.has_value(); }
    };

    static Result Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {},
                       const KnownClasses& known = {});
    static Result Read(std::string_view bytes, const ReadLimits& limits = {}, const KnownClasses& known = {});

  private:
    NrbfReader(std::span<const std::uint8_t> bytes, const ReadLimits& limits, const KnownClasses& known)
        : _in(bytes), _limits(limits), _known(known) {}

    bool Run();
    bool ReadHeader();
    bool ReadTopLevel(bool& ended);
    bool Finish();

    bool ReadLibrary();
    std::optional<NodeId> ReadObject(std::uint8_t code, std::size_t start, std::size_t depth);
    std::optional<NodeId> ReadClass(RecordType type, std::size_t start, std::size_t depth);
    std::shared_ptr<const ClassInfo> ReadClassInfo(RecordType type, std::int32_t& objectId);
    bool ReadMemberNames(ClassInfo& info);
    bool ReadMemberTypes(ClassInfo& info);
    bool InferMemberTypes(ClassInfo& info, std::size_t start);
    const std::vector<MemberInfo>* KnownMembers(const ClassInfo& info) const;
    bool ReadTypeDetail(MemberType& type);
    bool ReadLibraryRef(std::string& name, const char* what);
    std::optional<NodeId> ReadString(std::size_t start);
    std::optional<NodeId> ReadBinaryArray(std::size_t start, std::size_t depth);
    std::optional<NodeId> ReadSingleArray(RecordType type, std::size_t start, std::size_t depth);
    bool ReadElements(ArrayNode& array, std::size_t length, std::size_t depth);
    bool ReadValue(const MemberType& type, Value& out, std::size_t depth);
    bool ReadValueRecord(const MemberType& type, Value& out, std::size_t depth, std::uint8_t& code);
    bool ReadNullRun(std::uint8_t code, std::size_t room, std::size_t& count);

    std::optional<NodeId> Define(std::int32_t id, std::size_t offset);
    std::optional<NodeId> Lookup(std::int32_t id, std::size_t offset);
    bool Spend(std::size_t entries, std::size_t offset);
    std::string Name(NodeId node) const;

    // Ids come from the input: mix them so that chosen ids cannot pile into one bucket.
    struct IdHash {
        std::size_t operator()(std::int32_t id) const {
            std::uint64_t x = static_cast<std::uint32_t>(id) + 0x9E3779B97F4A7C15ull;
            x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
            x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
            return static_cast<std::size_t>(x ^ (x >> 31));
        }
    };

    ByteReader _in;
    ReadLimits _limits;
    const KnownClasses& _known;
    std::vector<std::string> _warnings;
    Graph _graph;
    std::int32_t _rootId = 0;
    std::size_t _spent = 0;
    std::unordered_map<std::int32_t, NodeId, IdHash> _nodes;
    std::vector<std::int32_t> _fileIds;
    std::vector<std::size_t> _offsets;  // where each node is defined, else first referred to
    std::vector<bool> _defined;
    std::unordered_map<std::int32_t, std::string, IdHash> _libraries;
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>, IdHash> _metadata;
    // The first description with member types of each class, by name and library.
    std::unordered_map<std::string, std::shared_ptr<const ClassInfo>> _typedClasses;
};

}  // namespace engine::nrbf
