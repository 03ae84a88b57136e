#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine::nrbf {

// A cursor over untrusted bytes. Every read checks what is left first; a failed read records one
// message, "offset N: ...", with N the offset of the field that could not be read, and every later
// read fails at once so that the first cause is the one reported.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::size_t Offset() const { return _offset; }
    std::size_t Remaining() const { return _bytes.size() - _offset; }
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

    // `what` names the field for the message ("a class name", "the array length").
    bool ReadByte(std::uint8_t& out, const char* what);
    bool ReadInt32(std::int32_t& out, const char* what);
    // Little-endian unsigned value of 1, 2, 4 or 8 bytes.
    bool ReadFixed(std::size_t size, std::uint64_t& out, const char* what);
    // A string prefixed with its byte length in 7-bit groups; the bytes must be valid UTF-8.
    bool ReadString(std::string& out, const char* what);
    // Raw bytes, checked against what is left.
    bool ReadBytes(std::size_t count, std::string& out, const char* what);
    // The next byte without consuming it; false at the end.
    bool Peek(std::uint8_t& out) const;

    // Records a failure at an offset (default: the current one) and returns false.
    bool Fail(const std::string& message) { return FailAt(_offset, message); }
    bool FailAt(std::size_t offset, const std::string& message);

  private:
    bool Need(std::size_t count, const char* what);
    bool ReadLength(std::size_t& out, const char* what);

    std::span<const std::uint8_t> _bytes;
    std::size_t _offset = 0;
    std::string _error;
};

}  // namespace engine::nrbf
