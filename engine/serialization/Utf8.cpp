/*
 * Checks, decodes and builds UTF-8 one code point at a time. SequenceLength takes the length from
 * the lead byte, DecodeOne gathers the payload bits and refuses malformed forms, and IsValid walks
 * a whole string with it. Append goes the other way and relies on its caller for a valid code
 * point.
 */
#include "engine/serialization/Utf8.h"

namespace engine::nrbf {
namespace {

// Smallest code point that needs each length, indexed by lengths 1 to 4; index 0 is filler.
constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::size_t Utf8::SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // Continuation bytes (0x80 to 0xBF) and 0xF8 upwards cannot start a sequence.
    return 0;
}

std::optional<char32_t> Utf8::DecodeOne(std::string_view bytes, std::size_t& length) {
    if (bytes.empty())
        return std::nullopt;
    auto lead = static_cast<unsigned char>(bytes[0]);
    length = SequenceLength(lead);
    // A sequence cut short by the end of the input stops here, before the loop could read past it.
    if (length == 0 || length > bytes.size())
        return std::nullopt;
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t point = lead & kLeadMask[length];
    for (std::size_t i = 1; i < length; ++i) {
        auto byte = static_cast<unsigned char>(bytes[i]);
        if (!IsContinuation(byte))
            return std::nullopt;
        point = (point << 6) | (byte & 0x3F);
    }
    // The minimum refuses overlong forms: C0 80 gathers to 0, below the 0x80 that two bytes must
    // reach.
    if (point < kMinimum[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return std::nullopt;
    return point;
}

bool Utf8::IsValid(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        std::size_t length = 0;
        if (!DecodeOne(text.substr(at), length))
            return false;
        at += length;
    }
    return true;
}

void Utf8::Append(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        // Each byte after the lead carries six bits: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace engine::nrbf
