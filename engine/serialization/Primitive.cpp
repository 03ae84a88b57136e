/*
 * Packs each value into a type tag and 64 raw bits, with text beside them for a Decimal. The
 * factories leave the bits above a type's width at zero, and the accessors use the tag to restore
 * sign or floating-point meaning. Equality compares the stored bits, so both sides must keep to
 * this one form.
 */
#include "engine/serialization/Primitive.h"

#include <bit>

namespace engine::nrbf {
namespace {

// Going through the unsigned type of the same width stops sign extension: an SByte of -1 is stored
// as 0xFF, not as 64 set bits. PrimitiveCodec::Check would refuse the latter as too wide.
template <class Unsigned, class Signed>
std::uint64_t Widen(Signed value) {
    return static_cast<std::uint64_t>(static_cast<Unsigned>(value));
}

}  // namespace

Primitive Primitive::Boolean(bool value) {
    return {PrimitiveType::Boolean, value ? 1u : 0u};
}
Primitive Primitive::Byte(std::uint8_t value) {
    return {PrimitiveType::Byte, value};
}
Primitive Primitive::SByte(std::int8_t value) {
    return {PrimitiveType::SByte, Widen<std::uint8_t>(value)};
}
Primitive Primitive::Int16(std::int16_t value) {
    return {PrimitiveType::Int16, Widen<std::uint16_t>(value)};
}
Primitive Primitive::UInt16(std::uint16_t value) {
    return {PrimitiveType::UInt16, value};
}
Primitive Primitive::Int32(std::int32_t value) {
    return {PrimitiveType::Int32, Widen<std::uint32_t>(value)};
}
Primitive Primitive::UInt32(std::uint32_t value) {
    return {PrimitiveType::UInt32, value};
}
Primitive Primitive::Int64(std::int64_t value) {
    return {PrimitiveType::Int64, static_cast<std::uint64_t>(value)};
}
Primitive Primitive::UInt64(std::uint64_t value) {
    return {PrimitiveType::UInt64, value};
}
Primitive Primitive::Single(float value) {
    return {PrimitiveType::Single, std::bit_cast<std::uint32_t>(value)};
}
Primitive Primitive::Double(double value) {
    return {PrimitiveType::Double, std::bit_cast<std::uint64_t>(value)};
}
Primitive Primitive::Char(char32_t value) {
    return {PrimitiveType::Char, value};
}
Primitive Primitive::TimeSpan(std::int64_t ticks) {
    return {PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks)};
}
Primitive Primitive::DateTime(std::uint64_t raw) {
    return {PrimitiveType::DateTime, raw};
}

Primitive Primitive::Decimal(std::string_view text) {
    // The bits stay 0, so Decimals compare by text alone, and "1.0" differs from "1.00".
    Primitive value{PrimitiveType::Decimal, 0};
    value._text = std::string(text);
    return value;
}

Primitive Primitive::FromBits(PrimitiveType type, std::uint64_t bits) {
    return {type, bits};
}

std::int64_t Primitive::AsInt64() const {
    // Narrowing first brings the sign back: an Int16 of -2 is stored as 0xFFFE, and without the
    // cast it would read as 65534.
    switch (_type) {
        case PrimitiveType::SByte:
            return static_cast<std::int8_t>(_bits);
        case PrimitiveType::Int16:
            return static_cast<std::int16_t>(_bits);
        case PrimitiveType::Int32:
            return static_cast<std::int32_t>(_bits);
        default:
            return static_cast<std::int64_t>(_bits);
    }
}

float Primitive::AsSingle() const {
    // AsSingle and AsDouble call each other only for the other's type, so the recursion stops
    // after one step. Narrowing a Double here can lose precision.
    if (_type == PrimitiveType::Double)
        return static_cast<float>(AsDouble());
    return std::bit_cast<float>(static_cast<std::uint32_t>(_bits));
}

double Primitive::AsDouble() const {
    if (_type == PrimitiveType::Single)
        return AsSingle();
    return std::bit_cast<double>(_bits);
}

}  // namespace engine::nrbf
