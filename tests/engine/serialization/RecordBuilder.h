/*
 * Builds a binary stream by appending records to one buffer, in exactly the order the calls are
 * made. The appending calls return the builder, so a test can write a whole stream as one chain
 * and then take the bytes. Ids, lengths and record order are written as given and not checked,
 * which is what lets a test describe a broken stream. The one ordering rule is that a library must
 * be declared before a class or member type names it, because its id is looked up by name.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/serialization/ByteWriter.h"
#include "engine/serialization/Primitive.h"
#include "engine/serialization/PrimitiveCodec.h"
#include "engine/serialization/MemberType.h"

namespace engine::nrbf::test {

// Writes streams record by record, for inputs the writer would never produce (malformed ones,
// unusual but valid layouts). Class types name their library by name; the builder remembers the id
// it gave each library.
class RecordBuilder {
  public:
    using Members = std::vector<std::pair<std::string, MemberType>>;

    // The defaults give root id 1 and version 1.0; a test for a rejected version passes another
    // major or minor.
    RecordBuilder& Header(std::int32_t root = 1, std::int32_t major = 1, std::int32_t minor = 0) {
        _out.Record(RecordType::SerializedStreamHeader);
        _out.Int32(root);
        _out.Int32(-1);
        _out.Int32(major);
        _out.Int32(minor);
        return *this;
    }
    RecordBuilder& Library(std::int32_t id, const std::string& name) {
        // Declaring the same name again replaces the remembered id, so later classes refer to the
        // newest one.
        _libraries[name] = id;
        _out.Record(RecordType::BinaryLibrary);
        _out.Int32(id);
        _out.String(name);
        return *this;
    }
    // A class record with member types; a system class when `library` is empty.
    RecordBuilder& Class(std::int32_t id, const std::string& name, const Members& members,
                         const std::string& library = "") {
        // The system form carries no library id, so this choice and the check at the end of the
        // method must agree.
        _out.Record(library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                    : RecordType::ClassWithMembersAndTypes);
        Names(id, name, members);
        // The kinds of the members come first as a block, and their details follow in a second
        // pass. Merging the two loops would interleave them and change the layout.
        for (const auto& member : members)
            _out.Byte(static_cast<std::uint8_t>(member.second.kind));
        for (const auto& member : members)
            Detail(member.second);
        // Throws std::out_of_range if Library() was not called with this name.
        if (!library.empty())
            _out.Int32(_libraries.at(library));
        return *this;
    }
    // A class record without member types.
    RecordBuilder& UntypedClass(std::int32_t id, const std::string& name,
                                const std::vector<std::string>& members, const std::string& library = "") {
        _out.Record(library.empty() ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
        // Object() is only a filler so that Names() can be shared; it reads the names and ignores
        // the types.
        Members named;
        for (const std::string& member : members)
            named.emplace_back(member, MemberType::Object());
        Names(id, name, named);
        if (!library.empty())
            _out.Int32(_libraries.at(library));
        return *this;
    }
    // The metadata id points at an earlier class record whose layout is reused, so no names or
    // types are written here. The member values follow as separate calls.
    RecordBuilder& ClassWithId(std::int32_t id, std::int32_t metadata) {
        _out.Record(RecordType::ClassWithId);
        _out.Int32(id);
        _out.Int32(metadata);
        return *this;
    }
    // One length is written whatever the rank, so a rank other than 1 gives a record whose lengths
    // do not match it.
    RecordBuilder& BinaryArray(std::int32_t id, std::int32_t length, const MemberType& element,
                               std::uint8_t shape = 0, std::int32_t rank = 1) {
        _out.Record(RecordType::BinaryArray);
        _out.Int32(id);
        _out.Byte(shape);
        _out.Int32(rank);
        _out.Int32(length);
        _out.Byte(static_cast<std::uint8_t>(element.kind));
        Detail(element);
        return *this;
    }
    // The element type byte is written only when given. The elements themselves are appended by
    // later calls, and nothing compares their number with the length.
    RecordBuilder& SingleArray(RecordType type, std::int32_t id, std::int32_t length,
                               std::optional<PrimitiveType> primitive = std::nullopt) {
        _out.Record(type);
        _out.Int32(id);
        _out.Int32(length);
        if (primitive)
            _out.Byte(static_cast<std::uint8_t>(*primitive));
        return *this;
    }
    RecordBuilder& String(std::int32_t id, const std::string& text) {
        _out.Record(RecordType::BinaryObjectString);
        _out.Int32(id);
        _out.String(text);
        return *this;
    }
    RecordBuilder& Ref(std::int32_t id) {
        _out.Record(RecordType::MemberReference);
        _out.Int32(id);
        return *this;
    }
    RecordBuilder& Null() {
        _out.Record(RecordType::ObjectNull);
        return *this;
    }
    RecordBuilder& Nulls(std::int32_t count) {
        // 255 is the largest count one byte holds: 255 takes the short record, 256 the one with a
        // four-byte count.
        if (count <= 255) {
            _out.Record(RecordType::ObjectNullMultiple256);
            _out.Byte(static_cast<std::uint8_t>(count));
        } else {
            _out.Record(RecordType::ObjectNullMultiple);
            _out.Int32(count);
        }
        return *this;
    }
    // A bare value, as a typed member or a primitive array holds it.
    RecordBuilder& Bare(const Primitive& value) {
        PrimitiveCodec::Write(_out, value);
        return *this;
    }
    // Puts the type in front of the value, for places where no member type tells the reader what
    // follows.
    RecordBuilder& Typed(const Primitive& value) {
        _out.Record(RecordType::MemberPrimitiveTyped);
        _out.Byte(static_cast<std::uint8_t>(value.Type()));
        return Bare(value);
    }
    RecordBuilder& Int32(std::int32_t value) { return Bare(Primitive::Int32(value)); }
    // Writes one raw byte with no record type, so a test can place any value anywhere in the
    // stream.
    RecordBuilder& Byte(std::uint8_t value) {
        _out.Byte(value);
        return *this;
    }
    RecordBuilder& End() {
        _out.Record(RecordType::MessageEnd);
        return *this;
    }

    // Adds nothing to the stream: without a call to End() the bytes stop after the last record.
    std::vector<std::uint8_t> Bytes() const { return _out.Bytes(); }

  private:
    void Names(std::int32_t id, const std::string& name, const Members& members) {
        _out.Int32(id);
        _out.String(name);
        // The count is taken from the list, so it agrees with the names that follow.
        _out.Int32(static_cast<std::int32_t>(members.size()));
        for (const auto& member : members)
            _out.String(member.first);
    }
    // Writes the extra data a kind needs, and nothing for a kind that needs none. For a class the
    // name comes before the library id, and the library must already be declared.
    void Detail(const MemberType& type) {
        if (type.HasPrimitive())
            _out.Byte(static_cast<std::uint8_t>(type.primitive));
        if (type.HasClassName())
            _out.String(type.className);
        if (type.kind == BinaryType::Class)
            _out.Int32(_libraries.at(type.library));
    }

    ByteWriter _out;
    std::map<std::string, std::int32_t> _libraries;
};

}  // namespace engine::nrbf::test
