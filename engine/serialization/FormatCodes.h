#pragma once

#include <cstdint>

namespace engine::nrbf {

// The code tables of the binary format, with the values the stream carries.

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// How a member or an array element is typed. Primitive members are written bare; every other kind
// is written as a record (a reference, a null, a string, a class).
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Only the single-dimension shapes; the reader refuses the rectangular and offset ones.
enum class ArrayShape : std::uint8_t {
    Single = 0,
    Jagged = 1,
};

const char* ToString(RecordType type);
const char* ToString(BinaryType type);

}  // namespace engine::nrbf
