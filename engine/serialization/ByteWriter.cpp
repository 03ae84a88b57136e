/*
 * Appends integers lowest byte first, and text behind a length in 7-bit groups, low group first.
 */
#include "engine/serialization/ByteWriter.h"

namespace engine::nrbf {

void ByteWriter::Fixed(std::size_t size, std::uint64_t bits) {
    for (std::size_t i = 0; i < size; ++i)
        _bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteWriter::String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // The high bit marks that more groups follow: 300 becomes AC 02, and 0 becomes a single 00.
    while (length >= 0x80) {
        _bytes.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    _bytes.push_back(static_cast<std::uint8_t>(length));
    Raw(text);
}

void ByteWriter::Raw(std::string_view bytes) {
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

}  // namespace engine::nrbf
