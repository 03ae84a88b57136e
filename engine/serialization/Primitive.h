#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/serialization/PrimitiveType.h"

namespace engine::nrbf {

// One bare value of the format with its type. Numbers keep their exact bits (a NaN payload, the
// kind bits of a DateTime survive a round trip); a Decimal keeps the invariant text the format
// carries. Build values through the factories; the accessors read them back as any wider type.
class Primitive {
  public:
    static Primitive Boolean(bool value);
    static Primitive Byte(std::uint8_t value);
    static Primitive SByte(std::int8_t value);
    static Primitive Int16(std::int16_t value);
    static Primitive UInt16(std::uint16_t value);
    static Primitive Int32(std::int32_t value);
    static Primitive UInt32(std::uint32_t value);
    static Primitive Int64(std::int64_t value);
    static Primitive UInt64(std::uint64_t value);
    static Primitive Single(float value);
    static Primitive Double(double value);
    // A UTF-16 code unit outside the surrogate range (what one Char of the format can hold).
    static Primitive Char(char32_t value);
    // Ticks of 100 ns.
    static Primitive TimeSpan(std::int64_t ticks);
    // The format's 64 bits: ticks in the low 62, the kind (0 unspecified, 1 UTC, 2 local) in the top 2.
    static Primitive DateTime(std::uint64_t raw);
    // Invariant decimal text such as "-12.50"; checked by the writer, not here.
    static Primitive Decimal(std::string_view text);
    // Any fixed-size type from its little-endian bits (the reader's way in).
    static Primitive FromBits(PrimitiveType type, std::uint64_t bits);

    PrimitiveType Type() const { return _type; }
    std::uint64_t Bits() const { return _bits; }
    bool AsBool() const { return _bits != 0; }
    // Integer types sign- or zero-extended as their type says; TimeSpan ticks; DateTime raw bits.
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const { return _bits; }
    float AsSingle() const;
    double AsDouble() const;
    char32_t AsChar() const { return static_cast<char32_t>(_bits); }
    const std::string& DecimalText() const { return _text; }

    // Same type, same bits, same text: exact identity, so a NaN equals itself.
    bool operator==(const Primitive& other) const = default;

  private:
    Primitive(PrimitiveType type, std::uint64_t bits) : _type(type), _bits(bits) {}

    PrimitiveType _type = PrimitiveType::Int32;
    std::uint64_t _bits = 0;
    std::string _text;
};

}  // namespace engine::nrbf
