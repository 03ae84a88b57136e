/*
 * Maps the format's primitive type codes to the enum, and the enum to names for messages and to
 * byte widths. PrimitiveCodec relies on the widths both to read and write fixed-size values and to
 * check that their bits fit.
 */
#include "engine/serialization/PrimitiveType.h"

namespace engine::nrbf {

// Accepts only codes of types that can stand as a bare value. Code 4 is unused in the format, and
// Null and String, 17 and 18 there, fall outside the range, so the cast yields only types a reader
// can take a value of.
std::optional<PrimitiveType> PrimitiveTypeFromCode(std::uint8_t code) {
    if (code < 1 || code > 16 || code == 4)
        return std::nullopt;
    return static_cast<PrimitiveType>(code);
}

const char* ToString(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    // Reached when a number outside the enum was cast to it; callers still get printable text,
    // never a null pointer.
    return "unknown primitive";
}

std::size_t FixedSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        // Zero means no fixed width: Char and Decimal vary in length, Null and String have no bare
        // form. Callers must handle these before using the result as a byte count.
        default:
            return 0;
    }
}

}  // namespace engine::nrbf
