/*
 * Turns a checked graph into the byte stream by draining a queue of nodes. Writing a node's values
 * gives an id to each class object or array met for the first time and queues it, so its record
 * follows later, while a string is written on the spot. The id table doubles as the visited mark,
 * which makes shared objects and cycles end in references. The fields of a record must stay
 * together, so a library is written before the record that names it is begun.
 */
#include "engine/serialization/NrbfWriter.h"

#include <new>

#include "engine/serialization/GraphValidator.h"
#include "engine/serialization/PrimitiveCodec.h"

namespace engine::nrbf {
namespace {

constexpr std::int32_t kHeaderId = -1;
constexpr std::size_t kMaxShortNullRun = 255;

std::string NodeName(NodeId node) {
    return "node " + std::to_string(node);
}

}  // namespace

NrbfWriter::Result NrbfWriter::Write(const Graph& graph, std::size_t maxDepth) {
    Result result;
    try {
        // The check has to come first: the code below follows node ids and takes one value per
        // member without testing either.
        if (auto issue = GraphValidator::Check(graph, maxDepth, NodeName)) {
            result.error = "cannot write the graph: " + issue->message;
            return result;
        }
        NrbfWriter writer(graph);
        writer.WriteStream();
        result.bytes = writer._out.Take();
    } catch (const std::bad_alloc&) {
        // Drops what was gathered, so that a failed result never carries part of a stream.
        result.bytes.clear();
        result.error = "out of memory while writing the stream";
    }
    return result;
}

void NrbfWriter::WriteStream() {
    // A rough guess that only saves regrowth; 10 nodes reserve 384 bytes.
    _out.Reserve(64 + 32 * _graph.Size());
    _out.Record(RecordType::SerializedStreamHeader);
    // This must be the first id handed out, so that the root gets 1. It also queues the root,
    // without which the loop below would have nothing to write.
    _out.Int32(Assign(_graph.Root()));
    _out.Int32(kHeaderId);
    // The format's major and minor version, 1 and 0.
    _out.Int32(1);
    _out.Int32(0);
    // WriteNode can append to the queue and move its storage, so the loop goes by index and tests
    // the size afresh on each turn.
    while (_head < _queue.size())
        WriteNode(_queue[_head++]);
    _out.Record(RecordType::MessageEnd);
}

// Call this only while the node's id is still 0; a second call would queue it again and repeat its
// record under another id.
std::int32_t NrbfWriter::Assign(NodeId node) {
    _ids[node] = _nextId++;
    _queue.push_back(node);
    return _ids[node];
}

void NrbfWriter::WriteNode(NodeId node) {
    const Node& content = _graph.At(node);
    if (auto* object = std::get_if<ClassNode>(&content)) {
        WriteClass(node, *object);
    } else if (auto* array = std::get_if<ArrayNode>(&content)) {
        WriteArray(node, *array);
    } else {
        // Only a root that is itself a string gets here, since WriteValue never queues strings.
        _out.Record(RecordType::BinaryObjectString);
        _out.Int32(_ids[node]);
        _out.String(std::get<StringNode>(content).text);
    }
}

void NrbfWriter::EnsureLibrary(const std::string& name) {
    if (_libraries.contains(name))
        return;
    // For a root of a library class, the root has id 1, its library takes 2 and the next new
    // object or library 3.
    const std::int32_t id = _nextId++;
    _libraries.emplace(name, id);
    _out.Record(RecordType::BinaryLibrary);
    _out.Int32(id);
    _out.String(name);
}

void NrbfWriter::EnsureLibraries(const ClassInfo& info) {
    if (info.library)
        EnsureLibrary(*info.library);
    if (!info.typed)
        return;  // the record names no member types, so no library of one
    for (const MemberInfo& member : info.members)
        if (member.type.kind == BinaryType::Class)
            EnsureLibrary(member.type.library);
}

std::int32_t NrbfWriter::WrittenClass(const ClassInfo& info) const {
    // The address lookup spares a full comparison when objects share one ClassInfo. The search by
    // name finds equal descriptions held in separate ones; the name alone does not decide, as
    // several different descriptions can be filed under it.
    if (auto same = _classesByAddress.find(&info); same != _classesByAddress.end())
        return same->second;
    auto [first, last] = _classesByName.equal_range(info.name);
    for (auto it = first; it != last; ++it)
        if (*it->second.first == info)
            return it->second.second;
    // Ids start at 1, so 0 cannot be mistaken for an object.
    return 0;
}

void NrbfWriter::WriteClass(NodeId node, const ClassNode& object) {
    const ClassInfo& info = *object.info;
    const std::int32_t id = _ids[node];
    if (const std::int32_t metadata = WrittenClass(info); metadata != 0) {
        _out.Record(RecordType::ClassWithId);
        _out.Int32(id);
        _out.Int32(metadata);
    } else {
        // Must run before the class record begins: it may emit library records, and LibraryId
        // throws for a library that was not registered.
        EnsureLibraries(info);
        WriteClassRecord(id, info);
        _classesByAddress.emplace(&info, id);
        _classesByName.emplace(info.name, std::pair(&info, id));
    }
    // Values carry no names and match the members by position. After ClassWithId the layout comes
    // from the earlier record, which is why WrittenClass insists on an equal description.
    for (std::size_t i = 0; i < info.members.size(); ++i)
        WriteValue(info.members[i].type, object.values[i]);
}

void NrbfWriter::WriteClassRecord(std::int32_t id, const ClassInfo& info) {
    if (info.IsSystem())
        _out.Record(info.typed ? RecordType::SystemClassWithMembersAndTypes
                               : RecordType::SystemClassWithMembers);
    else
        _out.Record(info.typed ? RecordType::ClassWithMembersAndTypes : RecordType::ClassWithMembers);
    _out.Int32(id);
    _out.String(info.name);
    _out.Int32(static_cast<std::int32_t>(info.members.size()));
    for (const MemberInfo& member : info.members)
        _out.String(member.name);
    if (info.typed) {
        // All the kinds come first, then all the details. For an Int32 and a String member that is
        // two kind bytes followed by one primitive type byte, as a String has no detail.
        for (const MemberInfo& member : info.members)
            _out.Byte(static_cast<std::uint8_t>(member.type.kind));
        for (const MemberInfo& member : info.members)
            WriteTypeDetail(member.type);
    }
    if (info.library)
        _out.Int32(LibraryId(*info.library));
}

void NrbfWriter::WriteTypeDetail(const MemberType& type) {
    if (type.HasPrimitive()) {
        _out.Byte(static_cast<std::uint8_t>(type.primitive));
    } else if (type.HasClassName()) {
        _out.String(type.className);
        if (type.kind == BinaryType::Class)
            _out.Int32(LibraryId(type.library));
    }
}

void NrbfWriter::WriteArray(NodeId node, const ArrayNode& array) {
    const auto length = static_cast<std::int32_t>(array.elements.size());
    const BinaryType kind = array.element.kind;
    // These three records imply shape and element kind, so they hold just id and length, plus the
    // type byte for primitives. Anything else needs the general BinaryArray record.
    if (array.shape == ArrayShape::Single &&
        (kind == BinaryType::Primitive || kind == BinaryType::Object || kind == BinaryType::String)) {
        _out.Record(kind == BinaryType::Primitive ? RecordType::ArraySinglePrimitive
                    : kind == BinaryType::Object  ? RecordType::ArraySingleObject
                                                  : RecordType::ArraySingleString);
        _out.Int32(_ids[node]);
        _out.Int32(length);
        if (kind == BinaryType::Primitive)
            _out.Byte(static_cast<std::uint8_t>(array.element.primitive));
    } else {
        if (kind == BinaryType::Class)
            EnsureLibrary(array.element.library);
        _out.Record(RecordType::BinaryArray);
        _out.Int32(_ids[node]);
        _out.Byte(static_cast<std::uint8_t>(array.shape));
        // The rank: the elements are one flat list whatever the shape, so a single length follows.
        _out.Int32(1);
        _out.Int32(length);
        _out.Byte(static_cast<std::uint8_t>(kind));
        WriteTypeDetail(array.element);
    }
    WriteElements(array);
}

// Nulls are held back until a non-null element or the end settles the length of the run. For null,
// null, null, A, null this writes a run of 3, then A, then a single null; without the last call
// the trailing null would be lost.
void NrbfWriter::WriteElements(const ArrayNode& array) {
    std::size_t nulls = 0;
    for (const Value& element : array.elements) {
        if (element.IsNull()) {
            ++nulls;
            continue;
        }
        WriteNullRun(nulls);
        nulls = 0;
        WriteValue(array.element, element);
    }
    WriteNullRun(nulls);
}

void NrbfWriter::WriteNullRun(std::size_t count) {
    if (count == 0)
        return;
    if (count == 1) {
        _out.Record(RecordType::ObjectNull);
    } else if (count <= kMaxShortNullRun) {
        // The count is one byte here, so a run of 255 still fits and one of 256 takes the Int32
        // form below.
        _out.Record(RecordType::ObjectNullMultiple256);
        _out.Byte(static_cast<std::uint8_t>(count));
    } else {
        _out.Record(RecordType::ObjectNullMultiple);
        _out.Int32(static_cast<std::int32_t>(count));
    }
}

void NrbfWriter::WriteValue(const MemberType& type, const Value& value) {
    // The declared type already tells the reader what follows, so the value goes out bare, with no
    // record or type code.
    if (type.kind == BinaryType::Primitive) {
        PrimitiveCodec::Write(_out, value.GetPrimitive());
        return;
    }
    // Reached for class members only, as WriteElements keeps nulls to itself; each null member
    // gets its own record.
    if (value.IsNull()) {
        _out.Record(RecordType::ObjectNull);
        return;
    }
    // The slot is not declared primitive, so the value must bring its own type code.
    if (value.IsPrimitive()) {
        _out.Record(RecordType::MemberPrimitiveTyped);
        _out.Byte(static_cast<std::uint8_t>(value.GetPrimitive().Type()));
        PrimitiveCodec::Write(_out, value.GetPrimitive());
        return;
    }
    const NodeId node = value.GetNode();
    if (_ids[node] == 0) {
        if (const StringNode* text = _graph.StringAt(node)) {
            // The id is set without queueing, because the text is written right here; Assign would
            // make WriteNode write it a second time.
            _ids[node] = _nextId++;
            _out.Record(RecordType::BinaryObjectString);
            _out.Int32(_ids[node]);
            _out.String(text->text);
            return;
        }
        // The reference below then points forward, to a record written once the queue reaches the
        // node.
        Assign(node);
    }
    _out.Record(RecordType::MemberReference);
    _out.Int32(_ids[node]);
}

}  // namespace engine::nrbf
