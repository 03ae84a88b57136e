#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine::nrbf {

// The primitive types of the format with their stream codes. Null and String exist in the code table
// but never type a bare value; IsValueType() tells the ones that do.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The type for a stream code that names a bare value, or none (unknown codes, Null, String).
std::optional<PrimitiveType> PrimitiveTypeFromCode(std::uint8_t code);
const char* ToString(PrimitiveType type);
// Bytes a bare value takes in the stream; 0 for the variable-length ones (Char, Decimal).
std::size_t FixedSize(PrimitiveType type);

}  // namespace engine::nrbf
