#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

using SettingsValues = std::map<std::string, int32_t, std::less<>>;

// The settings file: a JSON object holding the format version and the values under their keys,
//
//   { "values": { "MUSIC_KEY": 1, "any \"key\" at all": -3 }, "version": 1 }
//
// The values sit in their own object so that a key may be any text, "version" included. A file that
// is not exactly this shape, has another version, or holds any value that is not a 32-bit integer
// (a fraction, a boolean, a string, a number out of range) is rejected as a whole: the store never
// writes such a file, so it is damaged or hand-edited, and no part of it is trusted.
class SettingsFileFormat {
  public:
    static constexpr int kVersion = 1;

    struct Decoded {
        SettingsValues values;
        std::string error;  // empty when the text was a valid settings file
    };

    static std::string Encode(const SettingsValues& values);
    static Decoded Decode(std::string_view text);

    // JSON text is Unicode: a key must be valid UTF-8 (any character, control characters and NUL
    // included) to be written and read back unchanged.
    static bool IsStorableKey(std::string_view key);
};

}  // namespace engine
