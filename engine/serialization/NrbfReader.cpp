/*
 * Turns a serialized byte stream into a Graph in one forward pass, then checks the whole. Read
 * builds a reader for the one call; Run takes the header, then top-level records up to the message
 * end, and Finish settles what only the complete graph can show. Objects and references meet in
 * Lookup, which gives a file id its node on first mention, so a reference may come before its
 * object. Library names and class descriptions are kept by id for later records and so must come
 * first. Failures are recorded in _in and travel up as false, nullopt or null.
 */
#include "engine/serialization/NrbfReader.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "engine/serialization/GraphValidator.h"
#include "engine/serialization/PrimitiveCodec.h"

namespace engine::nrbf {
namespace {

constexpr std::uint8_t kHighestRecord = static_cast<std::uint8_t>(RecordType::ArraySingleString);

// Relies on the class record codes being consecutive; any code between these two counts as a
// class.
bool IsClassRecord(std::uint8_t code) {
    return code >= static_cast<std::uint8_t>(RecordType::ClassWithId) &&
           code <= static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes);
}

bool IsArrayRecord(std::uint8_t code) {
    auto type = static_cast<RecordType>(code);
    return type == RecordType::BinaryArray || type == RecordType::ArraySinglePrimitive ||
           type == RecordType::ArraySingleObject || type == RecordType::ArraySingleString;
}

bool IsNullRun(std::uint8_t code) {
    auto type = static_cast<RecordType>(code);
    return type == RecordType::ObjectNullMultiple256 || type == RecordType::ObjectNullMultiple;
}

// Takes the raw byte, since it may be no RecordType at all: codes up to kHighestRecord go to
// ToString, 21 and 22 have a wording of their own, and 40 comes out as "an unknown record (type
// 40)".
std::string RecordName(std::uint8_t code) {
    if (code <= kHighestRecord)
        return ToString(static_cast<RecordType>(code));
    if (code == 21 || code == 22)
        return "a remoting call record";
    return "an unknown record (type " + std::to_string(code) + ")";
}

constexpr std::size_t kFewMembers = 32;

// Whether a class already has a member of this name: a scan while there are few, a set after.
bool IsRepeated(const ClassInfo& info, std::unordered_set<std::string>& seen, const std::string& name) {
    if (info.members.size() < kFewMembers)
        return info.FindMember(name).has_value();
    // From 32 members on, the first call copies the names so far into `seen` and later calls add
    // just their own. This holds only while the caller appends each name that was not repeated and
    // keeps one set per class.
    if (seen.empty())
        for (const MemberInfo& member : info.members)
            seen.insert(member.name);
    return !seen.insert(name).second;
}

// Which value records a slot of this type may hold besides nulls and references.
bool AllowsStrings(const MemberType& type) {
    // Array kinds are absent here and in AllowsObjects because arrays arrive by reference;
    // ReadValueRecord refuses one written inline. Whether a string really fits a named class is
    // left to GraphValidator.
    return type.kind == BinaryType::String || type.kind == BinaryType::Object ||
           type.kind == BinaryType::SystemClass || type.kind == BinaryType::Class;
}

bool AllowsObjects(const MemberType& type) {
    return type.kind == BinaryType::Object || type.kind == BinaryType::SystemClass ||
           type.kind == BinaryType::Class;
}

}  // namespace

NrbfReader::Result NrbfReader::Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits,
                                    const KnownClasses& known) {
    Result result;
    try {
        NrbfReader reader(bytes, limits, known);
        if (reader.Run()) {
            result.graph = std::move(reader._graph);
            result.warnings = std::move(reader._warnings);
        } else
            result.error = reader._in.Failed() ? reader._in.Error()
                                               : "offset " + std::to_string(reader._in.Offset()) +
                                                     ": the stream could not be read";
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to come first to give its own
        // message. Both handlers drop the graph, so a result with an error carries none.
        result.graph.reset();
        result.error = "out of memory while reading the stream";
    } catch (const std::exception& e) {
        result.graph.reset();
        result.error = std::string("failed while reading the stream: ") + e.what();
    }
    return result;
}

NrbfReader::Result NrbfReader::Read(std::string_view bytes, const ReadLimits& limits,
                                    const KnownClasses& known) {
    return Read(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), limits, known);
}

bool NrbfReader::Run() {
    if (!ReadHeader())
        return false;
    // Every object takes a dozen bytes or more; reserving for that saves regrowing, and the estimate
    // is bounded by the input's real size.
    const std::size_t objects = std::min(_in.Remaining() / 12, _limits.maxEntries);
    // The graph, the id map and the per-node lists all gain one entry per object, hence one
    // estimate for all of them: 1200 bytes left reserve room for 100 objects, or for maxEntries if
    // that is smaller.
    _graph.Reserve(objects);
    _nodes.reserve(objects);
    _fileIds.reserve(objects);
    _offsets.reserve(objects);
    _defined.reserve(objects);
    bool ended = false;
    while (!ended)
        if (!ReadTopLevel(ended))
            return false;
    return Finish();
}

bool NrbfReader::ReadHeader() {
    std::uint8_t code = 0;
    if (!_in.ReadByte(code, "the stream header"))
        return false;
    if (code != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
        return _in.FailAt(0, "the stream does not start with a serialization header");
    // The record code sits at offset 0, the root id at 1, the header id at 5, the major version at
    // 9 and the minor at 13, which is where the offsets in the messages below come from. The
    // header id is read only to get past it.
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!_in.ReadInt32(_rootId, "the root id") || !_in.ReadInt32(headerId, "the header id") ||
        !_in.ReadInt32(major, "the major version") || !_in.ReadInt32(minor, "the minor version"))
        return false;
    if (major != 1 || minor != 0)
        return _in.FailAt(9, "format version " + std::to_string(major) + "." + std::to_string(minor) +
                                 " (only 1.0 is known)");
    if (_rootId == 0)
        return _in.FailAt(1, "the root id is 0");
    return true;
}

bool NrbfReader::ReadTopLevel(bool& ended) {
    // Taken before the code byte, so that messages and the node's offset point at the start of the
    // record.
    const std::size_t start = _in.Offset();
    std::uint8_t code = 0;
    if (!_in.ReadByte(code, "the next record (the message end is missing)"))
        return false;
    if (code == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
        ended = true;
        return true;
    }
    if (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary))
        return ReadLibrary();
    // Only records that define an object may stand here, and their nesting depth starts at 1.
    // Nulls, references and typed primitives are values that need a slot, so they fall through to
    // the error.
    if (IsClassRecord(code) || IsArrayRecord(code) ||
        code == static_cast<std::uint8_t>(RecordType::BinaryObjectString))
        return ReadObject(code, start, 1).has_value();
    return _in.FailAt(start, RecordName(code) + " cannot stand between objects");
}

bool NrbfReader::Finish() {
    // The serializer stops at the message end and leaves what follows to its caller.
    if (_in.Remaining() != 0)
        _warnings.push_back("offset " + std::to_string(_in.Offset()) + ": " +
                            std::to_string(_in.Remaining()) +
                            " bytes follow the message end and were not read");
    // Finding the root's id is not enough, because a mere reference to it also makes an entry.
    auto root = _nodes.find(_rootId);
    if (root == _nodes.end() || !_defined[root->second])
        return _in.FailAt(1, "the root object " + std::to_string(_rootId) + " is never defined");
    // Has to run before GraphValidator: an undefined node still holds the empty StringNode that
    // Lookup gave it and would pass for a real string. Its offset is that of the first reference
    // to it.
    for (NodeId node = 0; node < _graph.Size(); ++node)
        if (!_defined[node])
            return _in.FailAt(_offsets[node], "reference to object " + std::to_string(_fileIds[node]) +
                                                  ", which the stream never defines");
    _graph.SetRoot(root->second);
    auto issue = GraphValidator::Check(_graph, _limits.maxDepth, [this](NodeId n) { return Name(n); });
    if (issue)
        return _in.FailAt(_offsets[issue->node], issue->message);
    return true;
}

std::string NrbfReader::Name(NodeId node) const {
    return node < _fileIds.size() ? "object " + std::to_string(_fileIds[node]) : "an object";
}

// Charges nodes, members and elements to one shared budget. Comparing with what is left, instead
// of adding first, keeps a huge `entries` from overflowing the sum: with a limit of 100 and 90
// spent, 10 pass and 11 fail. A refused request spends nothing, so _spent never passes the limit
// here and the subtraction cannot wrap.
bool NrbfReader::Spend(std::size_t entries, std::size_t offset) {
    if (entries > _limits.maxEntries - _spent)
        return _in.FailAt(offset, "the graph needs more than " + std::to_string(_limits.maxEntries) +
                                      " objects and slots (the reader's limit)");
    _spent += entries;
    return true;
}

// Finds the node of a file id, or makes it on first mention, be that a reference or the object
// itself. Only a new node costs an entry, so repeated references are free.
std::optional<NodeId> NrbfReader::Lookup(std::int32_t id, std::size_t offset) {
    const auto node = static_cast<NodeId>(_graph.Size());
    auto [entry, added] = _nodes.try_emplace(id, node);
    if (!added)
        return entry->second;
    if (!Spend(1, offset))
        return std::nullopt;  // reading stops here, so the entry left behind is never looked at
    // The graph and the three lists grow together, so one NodeId indexes them all; adding to one
    // alone would shift every later node. The empty string is a placeholder until the object's
    // record is read.
    _graph.Add(StringNode{});
    _fileIds.push_back(id);
    _offsets.push_back(offset);
    _defined.push_back(false);
    return node;
}

// Claims an id for the object being read. The class and array readers call this before reading
// their contents, so a nested record can refer back to the enclosing object, and one that reuses
// its id fails as a duplicate. A reference to id 0 gets a node from Lookup, but nothing can define
// it, so Finish rejects the stream.
std::optional<NodeId> NrbfReader::Define(std::int32_t id, std::size_t offset) {
    if (id == 0) {
        _in.FailAt(offset, "an object with id 0");
        return std::nullopt;
    }
    auto found = Lookup(id, offset);
    if (!found)
        return std::nullopt;
    const NodeId node = *found;
    if (_defined[node]) {
        _in.FailAt(offset, "object id " + std::to_string(id) + " is defined twice");
        return std::nullopt;
    }
    _defined[node] = true;
    // Replaces the offset of an earlier reference, so that later messages about this object point
    // at its own record.
    _offsets[node] = offset;
    return node;
}

bool NrbfReader::ReadLibrary() {
    // The caller has already read the code byte, so the record starts one byte back.
    const std::size_t start = _in.Offset() - 1;
    std::int32_t id = 0;
    std::string name;
    if (!_in.ReadInt32(id, "a library id") || !_in.ReadString(name, "a library name"))
        return false;
    if (name.empty())
        return _in.FailAt(start, "library " + std::to_string(id) + " has an empty name");
    // Library ids have a map of their own, so one may equal an object id. A second library under
    // the same id is refused and the first name stays.
    if (!_libraries.try_emplace(id, std::move(name)).second)
        return _in.FailAt(start, "library id " + std::to_string(id) + " is defined twice");
    return true;
}

// Replaces a library id by its name at once, so the library record must already have been read.
// The caller stores the name, which needs no id table to make sense later.
bool NrbfReader::ReadLibraryRef(std::string& name, const char* what) {
    const std::size_t start = _in.Offset();
    std::int32_t id = 0;
    if (!_in.ReadInt32(id, what))
        return false;
    auto library = _libraries.find(id);
    if (library == _libraries.end())
        return _in.FailAt(start, std::string(what) + " " + std::to_string(id) + " names no earlier library");
    name = library->second;
    return true;
}

std::optional<NodeId> NrbfReader::ReadObject(std::uint8_t code, std::size_t start, std::size_t depth) {
    // Bounds the recursion that runs from here through ReadClass or an array reader to
    // ReadValueRecord and back. With maxDepth 2, a top-level class (depth 1) may hold a class
    // (depth 2), but a class written inside that one (depth 3) fails. Strings inside objects skip
    // this check, as they hold nothing further.
    if (depth > _limits.maxDepth) {
        _in.FailAt(start, "records nested deeper than " + std::to_string(_limits.maxDepth));
        return std::nullopt;
    }
    auto type = static_cast<RecordType>(code);
    if (IsClassRecord(code))
        return ReadClass(type, start, depth);
    if (type == RecordType::BinaryObjectString)
        return ReadString(start);
    if (type == RecordType::BinaryArray)
        return ReadBinaryArray(start, depth);
    // Treats whatever is left as a single-dimension array, which is right only because the callers
    // let no other codes through.
    return ReadSingleArray(type, start, depth);
}

std::optional<NodeId> NrbfReader::ReadString(std::size_t start) {
    std::int32_t id = 0;
    std::string text;
    if (!_in.ReadInt32(id, "a string's object id") || !_in.ReadString(text, "a string"))
        return std::nullopt;
    auto node = Define(id, start);
    if (node)
        _graph.At(*node) = StringNode{std::move(text)};
    return node;
}

std::optional<NodeId> NrbfReader::ReadClass(RecordType type, std::size_t start, std::size_t depth) {
    std::int32_t id = 0;
    std::shared_ptr<const ClassInfo> info = ReadClassInfo(type, id);
    if (!info)
        return std::nullopt;
    auto node = Define(id, start);
    if (!node || !Spend(info->members.size(), start))
        return std::nullopt;
    // Each value takes at least one byte. Without this check a ClassWithId, nine bytes long, could
    // make the resize below allocate slots for a class of thousands of members that the stream has
    // no values for.
    if (info->members.size() > _in.Remaining()) {
        _in.FailAt(start, "class " + info->name + " needs " + std::to_string(info->members.size()) +
                              " values, more than the bytes left can hold");
        return std::nullopt;
    }
    // Stored before the values are read, so that a member of the same class can already use
    // ClassWithId. Define has just ruled out a second use of the id, so no earlier entry is in the
    // way. An object read through ClassWithId is not stored, so its own id cannot serve as a
    // metadata id.
    if (type != RecordType::ClassWithId)
        _metadata.emplace(id, info);
    ClassNode object{info, {}};
    object.values.resize(info->members.size());
    for (std::size_t i = 0; i < info->members.size(); ++i)
        if (!ReadValue(info->members[i].type, object.values[i], depth))
            return std::nullopt;
    // The node is reached by its id only now, because reading the values can add nodes to the
    // graph and a reference taken earlier might not survive that.
    _graph.At(*node) = std::move(object);
    return node;
}

// Leaves the stream at the first member value and hands the object's id back through `objectId`.
// For ClassWithId it returns the ClassInfo already stored, so objects of one class share it; null
// means the failure has been recorded.
std::shared_ptr<const ClassInfo> NrbfReader::ReadClassInfo(RecordType type, std::int32_t& objectId) {
    if (type == RecordType::ClassWithId) {
        const std::size_t start = _in.Offset() - 1;
        std::int32_t metadataId = 0;
        if (!_in.ReadInt32(objectId, "an object id") || !_in.ReadInt32(metadataId, "a metadata id"))
            return nullptr;
        auto metadata = _metadata.find(metadataId);
        if (metadata != _metadata.end())
            return metadata->second;
        _in.FailAt(start, "ClassWithId reuses the class of object " + std::to_string(metadataId) +
                              ", which no earlier class record describes");
        return nullptr;
    }
    const std::size_t start = _in.Offset() - 1;
    auto info = std::make_shared<ClassInfo>();
    info->typed =
        type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
    // The calls follow the stream's order: object id, class name, member names, then member types
    // if the record has them. The library id comes after all of these.
    if (!_in.ReadInt32(objectId, "an object id") || !_in.ReadString(info->name, "a class name") ||
        !ReadMemberNames(*info) || (info->typed && !ReadMemberTypes(*info)))
        return nullptr;
    // The system class records carry no library id, so their `library` stays unset. It must be
    // filled before InferMemberTypes, which looks the class up by name and library.
    if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
        info->library.emplace();
        if (!ReadLibraryRef(*info->library, "the library id of a class"))
            return nullptr;
    }
    if (info->name.empty()) {
        _in.Fail("a class record with an empty class name");
        return nullptr;
    }
    if (!info->typed && !InferMemberTypes(*info, start))
        return nullptr;
    // Kept for later records that describe the same class without types. The line break separates
    // the two parts of the key: class Foo of library Lib gives "Foo\nLib", a system class Foo
    // gives "Foo\n". The first typed description stays, and inferred ones are not added.
    if (info->typed)
        _typedClasses.try_emplace(info->name + '\n' + info->library.value_or(""), info);
    return info;
}

// A typed description earlier in this stream wins over what the caller knows. Without either the
// result is null, also when the caller gave no function.
const std::vector<MemberInfo>* NrbfReader::KnownMembers(const ClassInfo& info) const {
    if (auto earlier = _typedClasses.find(info.name + '\n' + info.library.value_or(""));
        earlier != _typedClasses.end())
        return &earlier->second->members;
    return _known ? _known(info) : nullptr;
}

bool NrbfReader::InferMemberTypes(ClassInfo& info, std::size_t start) {
    const std::vector<MemberInfo>* known = KnownMembers(info);
    if (!known)
        return true;  // every member stays Object
    // Matching by name lets the order differ and ignores known members that the stream does not
    // list. The type found decides how the value is read: a member known as Int32 is four bare
    // bytes, while an Object member starts with a record code.
    for (MemberInfo& member : info.members) {
        auto found = std::find_if(known->begin(), known->end(),
                                  [&](const MemberInfo& k) { return k.name == member.name; });
        // Without its type, not even the length of the member's value is known.
        if (found == known->end())
            return _in.FailAt(start, "class " + info.name +
                                         " is written without member types and its member " + member.name +
                                         " is not one known for it");
        member.type = found->type;
    }
    return true;
}

bool NrbfReader::ReadMemberNames(ClassInfo& info) {
    const std::size_t start = _in.Offset();
    std::int32_t count = 0;
    if (!_in.ReadInt32(count, "a member count"))
        return false;
    // Each name takes at least a length byte, so a count above the bytes left cannot be honest and
    // is refused before anything is reserved.
    if (count < 0 || static_cast<std::size_t>(count) > _in.Remaining())
        return _in.FailAt(start, "class " + info.name + " claims " + std::to_string(count) +
                                     " members, more than the bytes left can hold");
    // Pays for the description alone; ReadClass pays again for the values. The first object of a
    // ten-member class thus costs 21 entries (10 names, 1 node, 10 values), and another one
    // through ClassWithId costs 11.
    if (!Spend(static_cast<std::size_t>(count), start))
        return false;
    // A MemberInfo is much larger than the one byte that backs each claimed member, so the
    // reservation stops at 32 and the vector then grows with the names really read.
    info.members.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), kFewMembers));
    std::unordered_set<std::string> seen;  // used only for classes with many members
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t at = _in.Offset();
        MemberInfo member;
        if (!_in.ReadString(member.name, "a member name"))
            return false;
        if (IsRepeated(info, seen, member.name))
            return _in.FailAt(at, "class " + info.name + " names member " + member.name + " twice");
        info.members.push_back(std::move(member));
    }
    return true;
}

bool NrbfReader::ReadMemberTypes(ClassInfo& info) {
    for (MemberInfo& member : info.members) {
        const std::size_t at = _in.Offset();
        std::uint8_t code = 0;
        if (!_in.ReadByte(code, "a member's binary type"))
            return false;
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            return _in.FailAt(at,
                              "member " + member.name + " has unknown binary type " + std::to_string(code));
        member.type.kind = static_cast<BinaryType>(code);
    }
    // A second pass is needed because the stream lists the binary types of all members first and
    // their details afterwards. For an Int32, a String and a class Foo it holds three kind bytes,
    // then the Int32 code, then Foo's name and library id; the String adds nothing.
    for (MemberInfo& member : info.members)
        if (!ReadTypeDetail(member.type))
            return false;
    return true;
}

bool NrbfReader::ReadTypeDetail(MemberType& type) {
    const std::size_t at = _in.Offset();
    // Reads what the kind calls for, so `kind` must be set first. String, Object and the arrays of
    // these have no detail, and nothing is consumed for them.
    if (type.HasPrimitive()) {
        std::uint8_t code = 0;
        if (!_in.ReadByte(code, "a primitive type"))
            return false;
        auto primitive = PrimitiveTypeFromCode(code);
        if (!primitive)
            return _in.FailAt(at, "primitive type " + std::to_string(code) + " cannot type a value");
        type.primitive = *primitive;
    } else if (type.HasClassName()) {
        if (!_in.ReadString(type.className, "a type name"))
            return false;
        if (type.className.empty())
            return _in.FailAt(at, "a type with an empty name");
        if (type.kind == BinaryType::Class && !ReadLibraryRef(type.library, "the library id of a type"))
            return false;
    }
    return true;
}

std::optional<NodeId> NrbfReader::ReadBinaryArray(std::size_t start, std::size_t depth) {
    std::int32_t id = 0, rank = 0, length = 0;
    std::uint8_t shape = 0, kind = 0;
    if (!_in.ReadInt32(id, "an array's object id") || !_in.ReadByte(shape, "an array's shape"))
        return std::nullopt;
    // Shape and rank are checked as soon as they are read, because other shapes and ranks add
    // lengths or lower bounds, and the reads below would take those bytes for something else.
    if (shape > static_cast<std::uint8_t>(ArrayShape::Jagged)) {
        _in.FailAt(start, "rectangular arrays and arrays with lower bounds are not supported");
        return std::nullopt;
    }
    if (!_in.ReadInt32(rank, "an array's rank"))
        return std::nullopt;
    if (rank != 1) {
        _in.FailAt(start, "arrays of rank " + std::to_string(rank) + " are not supported");
        return std::nullopt;
    }
    ArrayNode array;
    array.shape = static_cast<ArrayShape>(shape);
    if (!_in.ReadInt32(length, "an array's length") || !_in.ReadByte(kind, "an array's element type"))
        return std::nullopt;
    if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        _in.FailAt(start, "an array of unknown binary type " + std::to_string(kind));
        return std::nullopt;
    }
    array.element.kind = static_cast<BinaryType>(kind);
    if (length < 0) {
        _in.FailAt(start, "an array of negative length");
        return std::nullopt;
    }
    if (!ReadTypeDetail(array.element))
        return std::nullopt;
    auto node = Define(id, start);
    if (!node || !ReadElements(array, static_cast<std::size_t>(length), depth))
        return std::nullopt;
    _graph.At(*node) = std::move(array);
    return node;
}

std::optional<NodeId> NrbfReader::ReadSingleArray(RecordType type, std::size_t start, std::size_t depth) {
    std::int32_t id = 0, length = 0;
    if (!_in.ReadInt32(id, "an array's object id") || !_in.ReadInt32(length, "an array's length"))
        return std::nullopt;
    if (length < 0) {
        _in.FailAt(start, "an array of negative length");
        return std::nullopt;
    }
    // These records have no shape field, so the shape stays Single. Only the primitive one states
    // its element type; the other two imply String or Object.
    ArrayNode array;
    if (type == RecordType::ArraySinglePrimitive) {
        array.element.kind = BinaryType::Primitive;
        if (!ReadTypeDetail(array.element))
            return std::nullopt;
    } else {
        array.element.kind = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
    }
    auto node = Define(id, start);
    if (!node || !ReadElements(array, static_cast<std::size_t>(length), depth))
        return std::nullopt;
    _graph.At(*node) = std::move(array);
    return node;
}

bool NrbfReader::ReadElements(ArrayNode& array, std::size_t length, std::size_t depth) {
    const std::size_t start = _in.Offset();
    const bool bare = array.element.kind == BinaryType::Primitive;
    // Types without a fixed size count as one byte, which also keeps the division below from
    // dividing by zero. For Double, 4000 bytes left hold at most 500 values, so a length of 1000
    // fails at once. Dividing the bytes avoids the overflow that multiplying the length could
    // cause.
    const std::size_t leastBytes = bare ? std::max<std::size_t>(FixedSize(array.element.primitive), 1) : 1;
    if (bare && length > _in.Remaining() / leastBytes)
        return _in.FailAt(start, "an array of " + std::to_string(length) + " " +
                                     ToString(array.element.primitive) +
                                     " values runs past the end of the stream");
    // Arrays of records cannot be measured against the bytes left, since one short run of nulls
    // fills many slots. The entry budget is what bounds them.
    if (!Spend(length, start))
        return false;
    // Reserves no more slots than there are bytes left, so a long array made mostly of null runs
    // grows as its runs are read.
    array.elements.reserve(std::min(length, _in.Remaining()));
    while (array.elements.size() < length) {
        if (bare) {
            Primitive value = Primitive::Int32(0);
            if (!PrimitiveCodec::Read(_in, array.element.primitive, value))
                return false;
            array.elements.push_back(Value::Of(std::move(value)));
            continue;
        }
        Value value;
        std::uint8_t code = 0;
        if (!ReadValueRecord(array.element, value, depth, code))
            return false;
        if (!IsNullRun(code)) {
            array.elements.push_back(std::move(value));
            continue;
        }
        // Only the run's code has been consumed so far. Passing the slots still open keeps a run
        // from overshooting: with length 10 and 3 elements read, a run of 7 ends the loop and a
        // run of 8 fails.
        std::size_t count = 0;
        if (!ReadNullRun(code, length - array.elements.size(), count))
            return false;
        array.elements.resize(array.elements.size() + count);
    }
    return true;
}

bool NrbfReader::ReadNullRun(std::uint8_t code, std::size_t room, std::size_t& count) {
    const std::size_t start = _in.Offset() - 1;
    std::uint64_t value = 0;
    // The short form holds its count in one byte, the other in four.
    const std::size_t size = code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256) ? 1 : 4;
    if (!_in.ReadFixed(size, value, "a run of nulls"))
        return false;
    // The count is compared unsigned, so a stored -1 becomes 4294967295 and exceeds any room an
    // array can have; the message casts it back and shows -1. A run of zero is refused as well.
    if (value == 0 || value > room)
        return _in.FailAt(start, "a run of " + std::to_string(static_cast<std::int32_t>(value)) +
                                     " nulls where " + std::to_string(room) + " slots are left");
    count = static_cast<std::size_t>(value);
    return true;
}

// Reads one member slot. A Primitive member has no record code before its bytes, so a wrong type
// here would put every later read out of step; any other kind begins with a record.
bool NrbfReader::ReadValue(const MemberType& type, Value& out, std::size_t depth) {
    if (type.kind == BinaryType::Primitive) {
        Primitive value = Primitive::Int32(0);
        if (!PrimitiveCodec::Read(_in, type.primitive, value))
            return false;
        out = Value::Of(std::move(value));
        return true;
    }
    std::uint8_t code = 0;
    if (!ReadValueRecord(type, out, depth, code))
        return false;
    // The run's count is still unread, so the offending code byte is one back.
    if (IsNullRun(code))
        return _in.FailAt(_in.Offset() - 1, "a run of nulls among a class's members");
    return true;
}

// One record standing for a value, after any library records. A run of nulls is left to the caller
// (only arrays may hold one): `code` tells it, and its count is not yet read.
bool NrbfReader::ReadValueRecord(const MemberType& type, Value& out, std::size_t depth, std::uint8_t& code) {
    std::size_t start = _in.Offset();
    while (true) {
        // Moves on with each library record, so `start` ends up at the record that holds the
        // value.
        start = _in.Offset();
        if (!_in.ReadByte(code, "a value record"))
            return false;
        if (code != static_cast<std::uint8_t>(RecordType::BinaryLibrary))
            break;
        if (!ReadLibrary())
            return false;
    }
    auto record = static_cast<RecordType>(code);
    if (record == RecordType::ObjectNull || IsNullRun(code)) {
        out = Value::Null();
        return true;
    }
    // Accepted for a slot of any type, as the target may not have been read yet. GraphValidator
    // checks the fit once every node is filled.
    if (record == RecordType::MemberReference) {
        std::int32_t id = 0;
        if (!_in.ReadInt32(id, "a reference"))
            return false;
        auto node = Lookup(id, start);
        out = node ? Value::Ref(*node) : Value::Null();
        return node.has_value();
    }
    if (record == RecordType::BinaryObjectString && AllowsStrings(type)) {
        auto node = ReadString(start);
        out = node ? Value::Ref(*node) : Value::Null();
        return node.has_value();
    }
    // A primitive in an Object or class slot brings its own type code, since the slot's type does
    // not say how many bytes to read.
    if (record == RecordType::MemberPrimitiveTyped && AllowsObjects(type)) {
        std::uint8_t primitiveCode = 0;
        if (!_in.ReadByte(primitiveCode, "a primitive type"))
            return false;
        auto primitive = PrimitiveTypeFromCode(primitiveCode);
        if (!primitive)
            return _in.FailAt(start, "MemberPrimitiveTyped of type " + std::to_string(primitiveCode));
        Primitive value = Primitive::Int32(0);
        if (!PrimitiveCodec::Read(_in, *primitive, value))
            return false;
        out = Value::Of(std::move(value));
        return true;
    }
    if (IsClassRecord(code) && AllowsObjects(type)) {
        // The one place where depth grows: records inside a class or array count one level deeper
        // than their holder.
        auto node = ReadObject(code, start, depth + 1);
        out = node ? Value::Ref(*node) : Value::Null();
        return node.has_value();
    }
    if (IsArrayRecord(code))
        return _in.FailAt(start,
                          "an array written inline as a value; an array must be a record of its own, "
                          "referred to by id");
    // Reached by records that can never be a value and by those the slot's type rules out, such as
    // a string in a slot typed as an array.
    return _in.FailAt(start, RecordName(code) + " cannot hold a value of type " + type.Describe());
}

}  // namespace engine::nrbf
