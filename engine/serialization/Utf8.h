#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::nrbf {

// The UTF-8 rules the format's strings and chars follow: shortest forms only, no surrogates, nothing
// past U+10FFFF.
class Utf8 {
  public:
    static bool IsValid(std::string_view text);
    // Decodes the one code point at the start of `bytes`, giving its length, or none when invalid.
    static std::optional<char32_t> DecodeOne(std::string_view bytes, std::size_t& length);
    static void Append(std::string& out, char32_t codePoint);
    // Bytes the encoding of the code point starting with this lead byte takes (0: not a lead byte).
    static std::size_t SequenceLength(unsigned char lead);
};

}  // namespace engine::nrbf
