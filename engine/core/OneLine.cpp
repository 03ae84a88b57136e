/*
 * Turns arbitrary bytes into printable text in one pass from left to right. ASCII is handled byte
 * by byte, while a byte of 0x80 or above goes through a strict UTF-8 decoder, whose result decides
 * between copying the sequence, escaping its code point and escaping a single raw byte.
 */
#include "engine/core/OneLine.h"

#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

void AppendHex(std::string& out, const char* form, unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, form, value);
    out += buffer;
}

// The length of the well-formed UTF-8 sequence at text[at] and its code point; 0 when the bytes
// there are not one (a stray continuation byte, a truncated or overlong sequence, a surrogate).
size_t Utf8Sequence(std::string_view text, size_t at, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    // 0xC0 and 0xC1 could only start overlong two-byte sequences; leaving them out here is why the
    // overlong test below covers lengths 3 and 4 only.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    // Must come before the loop, which reads the continuation bytes without a bounds check.
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u)
            return 0;
        // Each continuation byte adds six bits: E2 80 A8 starts as 0x2, becomes 0x80, then 0x2028.
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3Fu);
    }
    const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return overlong || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

// C1 controls and the line and paragraph separators: terminals and viewers may break or act on them.
bool IsUnicodeBreakOrControl(uint32_t codePoint) {
    return (codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029;
}

}  // namespace

std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            uint32_t codePoint = 0;
            const size_t length = Utf8Sequence(text, at, codePoint);
            if (length == 0)
                AppendHex(out, "\\x%02X", c);
            else if (IsUnicodeBreakOrControl(codePoint))
                AppendHex(out, "\\u%04X", codePoint);
            else
                out.append(text.substr(at, length));
            // A bad byte is skipped alone, so decoding resumes at the very next byte: E2 followed
            // by 'A' gives \xE2 and then a plain A.
            at += length == 0 ? 1 : length;
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            // Doubled so that a backslash in the input cannot be mistaken for the start of an
            // escape.
            case '\\':
                out += "\\\\";
                break;
            default:
                if (c < 0x20 || c == 0x7F)
                    AppendHex(out, "\\x%02X", c);
                else
                    out += static_cast<char>(c);
        }
        ++at;
    }
    return out;
}

}  // namespace engine
