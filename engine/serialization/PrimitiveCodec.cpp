/*
 * Moves bare primitives between the stream and Primitive, with separate paths for Char and
 * Decimal, whose length varies, and one shared path for types of fixed size. Reading validates as
 * it goes and reports failures through the reader. Writing validates nothing, so Check has to pass
 * beforehand.
 */
#include "engine/serialization/PrimitiveCodec.h"

#include <algorithm>

#include "engine/serialization/Utf8.h"

namespace engine::nrbf {
namespace {

// The largest 96-bit unsigned number, 2^96 - 1, which has 29 digits.
constexpr std::string_view kDecimalMax = "79228162514264337593543950335";
constexpr std::size_t kMaxScale = 28;

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool PrimitiveCodec::IsDecimalText(std::string_view text) {
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    // Without a point, find gives npos and the whole text is taken, so the size test below tells
    // whether there is a fraction. "-12.50" splits into "12" and "50"; "5." and ".5" are both
    // refused for an empty part.
    std::string_view whole = text.substr(0, text.find('.'));
    if (whole.size() < text.size()) {
        std::string_view fraction = text.substr(whole.size() + 1);
        if (!AllDigits(fraction) || fraction.size() > kMaxScale)
            return false;
    }
    if (!AllDigits(whole))
        return false;
    // Leading zeros would spoil the comparison by length; the last digit stays, so "000" becomes
    // "0". At equal length, comparing digit strings as text orders them as numbers.
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);
    return whole.size() < kDecimalMax.size() || (whole.size() == kDecimalMax.size() && whole <= kDecimalMax);
}

bool PrimitiveCodec::ReadChar(ByteReader& in, Primitive& out) {
    const std::size_t start = in.Offset();
    std::uint8_t lead = 0;
    if (!in.Peek(lead))
        return in.Fail("the stream ends inside a Char");
    // The lead byte is only peeked at, so ReadBytes still takes the whole sequence, lead included.
    std::size_t length = Utf8::SequenceLength(lead);
    std::string bytes;
    if (length == 0 || !in.ReadBytes(length, bytes, "a Char"))
        return in.FailAt(start, "a Char is not valid UTF-8");
    std::size_t used = 0;
    auto point = Utf8::DecodeOne(bytes, used);
    // Valid UTF-8 can still be refused here: a code point above 0xFFFF would need two UTF-16
    // units.
    if (!point || !IsCharValue(*point))
        return in.FailAt(start, "a Char is not one valid UTF-16 code unit in UTF-8");
    out = Primitive::Char(*point);
    return true;
}

bool PrimitiveCodec::Read(ByteReader& in, PrimitiveType type, Primitive& out) {
    const std::size_t start = in.Offset();
    if (type == PrimitiveType::Char)
        return ReadChar(in, out);
    if (type == PrimitiveType::Decimal) {
        std::string text;
        if (!in.ReadString(text, "a Decimal"))
            return false;
        if (!IsDecimalText(text))
            return in.FailAt(start, "'" + text + "' is not a Decimal");
        out = Primitive::Decimal(text);
        return true;
    }
    std::uint64_t bits = 0;
    if (!in.ReadFixed(FixedSize(type), bits, ToString(type)))
        return false;
    // The platform reads any byte but 0 as true.
    if (type == PrimitiveType::Boolean && bits > 1)
        bits = 1;
    // A Boolean byte of 5 has become 1 by now, a value Check accepts when it is written back.
    out = Primitive::FromBits(type, bits);
    return true;
}

std::string PrimitiveCodec::Check(const Primitive& value) {
    switch (value.Type()) {
        case PrimitiveType::Null:
        case PrimitiveType::String:
            return std::string("a bare value cannot be of type ") + ToString(value.Type());
        case PrimitiveType::Char:
            return IsCharValue(value.AsChar()) ? ""
                                               : "a Char must be a UTF-16 code unit outside the surrogates";
        case PrimitiveType::Decimal:
            return IsDecimalText(value.DecimalText()) ? "" : "'" + value.DecimalText() + "' is not a Decimal";
        case PrimitiveType::Boolean:
            return value.Bits() <= 1 ? "" : "a Boolean must be 0 or 1";
        default:
            break;
    }
    // Char, Decimal, Null and String have returned above, so size 0 can only mean a type FixedSize
    // does not know.
    const std::size_t size = FixedSize(value.Type());
    if (size == 0)
        return "an unknown primitive type";
    // Eight-byte types are left out because shifting 64 bits by 64 is undefined. An Int16 with
    // bits 0x10000 leaves 1 after the shift and is refused.
    if (size < 8 && value.Bits() >> (8 * size) != 0)
        return std::string("a value too wide for ") + ToString(value.Type());
    return "";
}

void PrimitiveCodec::Write(ByteWriter& out, const Primitive& value) {
    // No length is written for a Char, since its UTF-8 lead byte tells the reader how many bytes
    // to take.
    if (value.Type() == PrimitiveType::Char) {
        std::string bytes;
        Utf8::Append(bytes, value.AsChar());
        out.Raw(bytes);
    } else if (value.Type() == PrimitiveType::Decimal) {
        out.String(value.DecimalText());
    } else {
        out.Fixed(FixedSize(value.Type()), value.Bits());
    }
}

}  // namespace engine::nrbf
