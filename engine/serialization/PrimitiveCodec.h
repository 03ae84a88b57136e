#pragma once

#include <string>
#include <string_view>

#include "engine/serialization/ByteReader.h"
#include "engine/serialization/ByteWriter.h"
#include "engine/serialization/Primitive.h"

namespace engine::nrbf {

// Bare primitive values in the stream: fixed-size little-endian numbers, a Char as the UTF-8 of one
// UTF-16 code unit, a Decimal as length-prefixed invariant text.
class PrimitiveCodec {
  public:
    // `type` must name a value type (not Null or String).
    static bool Read(ByteReader& in, PrimitiveType type, Primitive& out);
    // Precondition: Check(value) is empty.
    static void Write(ByteWriter& out, const Primitive& value);
    // Why the value cannot be written, or empty when it can.
    static std::string Check(const Primitive& value);

    // Optional minus, digits, optional fraction; within the 96-bit range of the format's decimal.
    static bool IsDecimalText(std::string_view text);
    static bool IsCharValue(char32_t value) { return value <= 0xFFFF && (value < 0xD800 || value > 0xDFFF); }

  private:
    static bool ReadChar(ByteReader& in, Primitive& out);
};

}  // namespace engine::nrbf
