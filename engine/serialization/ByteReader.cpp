/*
 * Reads fixed-width integers, length-prefixed text and raw bytes by moving one offset over a span.
 * The consuming reads go through Need, so the offset moves only after the bytes are known to be
 * there. The error text doubles as the failed state.
 */
#include "engine/serialization/ByteReader.h"

#include "engine/serialization/Utf8.h"

namespace engine::nrbf {

bool ByteReader::FailAt(std::size_t offset, const std::string& message) {
    if (_error.empty())
        _error = "offset " + std::to_string(offset) + ": " + message;
    return false;
}

bool ByteReader::Need(std::size_t count, const char* what) {
    if (Failed())
        return false;
    // Compares with what is left instead of adding to the offset, so a huge count cannot overflow
    // the sum.
    if (count > Remaining())
        return Fail(std::string("the stream ends inside ") + what);
    return true;
}

bool ByteReader::Peek(std::uint8_t& out) const {
    if (Failed() || Remaining() == 0)
        return false;
    out = _bytes[_offset];
    return true;
}

bool ByteReader::ReadByte(std::uint8_t& out, const char* what) {
    if (!Need(1, what))
        return false;
    out = _bytes[_offset++];
    return true;
}

bool ByteReader::ReadFixed(std::size_t size, std::uint64_t& out, const char* what) {
    if (!Need(size, what))
        return false;
    out = 0;
    // The first byte is the lowest: 2C 01 gives 0x2C | 0x01 << 8 = 300. A size above 8 would shift
    // past the 64 bits.
    for (std::size_t i = 0; i < size; ++i)
        out |= static_cast<std::uint64_t>(_bytes[_offset + i]) << (8 * i);
    _offset += size;
    return true;
}

bool ByteReader::ReadInt32(std::int32_t& out, const char* what) {
    std::uint64_t bits = 0;
    if (!ReadFixed(4, bits, what))
        return false;
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return true;
}

bool ByteReader::ReadLength(std::size_t& out, const char* what) {
    const std::size_t start = _offset;
    std::uint32_t length = 0;
    for (int group = 0; group < 5; ++group) {
        std::uint8_t byte = 0;
        if (!ReadByte(byte, what))
            return false;
        // Four groups fill 28 bits, so the fifth may add three more: at most 0x07, which caps a
        // length at 0x7FFFFFFF and also rejects a continuation bit.
        if (group == 4 && byte > 0x07)
            return FailAt(start, std::string("the length of ") + what + " is out of range");
        length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) {
            out = length;
            return true;
        }
    }
    return FailAt(start, std::string("the length of ") + what + " is out of range");
}

bool ByteReader::ReadBytes(std::size_t count, std::string& out, const char* what) {
    if (!Need(count, what))
        return false;
    out.assign(reinterpret_cast<const char*>(_bytes.data() + _offset), count);
    _offset += count;
    return true;
}

bool ByteReader::ReadString(std::string& out, const char* what) {
    std::size_t length = 0;
    if (!ReadLength(length, what))
        return false;
    // Taken after the length prefix, so a UTF-8 failure points at the first byte of the text; by
    // then `out` already holds the rejected bytes.
    const std::size_t start = _offset;
    if (!ReadBytes(length, out, what))
        return false;
    if (!Utf8::IsValid(out))
        return FailAt(start, std::string(what) + " is not valid UTF-8");
    return true;
}

}  // namespace engine::nrbf
