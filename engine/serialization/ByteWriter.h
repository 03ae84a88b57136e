#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/serialization/FormatCodes.h"

namespace engine::nrbf {

// Appends the format's little-endian fields to a byte buffer.
class ByteWriter {
  public:
    void Byte(std::uint8_t value) { _bytes.push_back(value); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Int32(std::int32_t value) { Fixed(4, static_cast<std::uint32_t>(value)); }
    void Fixed(std::size_t size, std::uint64_t bits);
    // Byte length in 7-bit groups, then the bytes.
    void String(std::string_view text);
    void Raw(std::string_view bytes);

    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    std::vector<std::uint8_t> Take() { return std::move(_bytes); }
    void Reserve(std::size_t size) { _bytes.reserve(size); }

  private:
    std::vector<std::uint8_t> _bytes;
};

}  // namespace engine::nrbf
