#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using SettingsValues = std::map<std::string, int32_t, std::less<>>;

// The settings file: a JSON object holding the format version and the values under their keys,
//
//   { "values": { "MUSIC_KEY": 1, "any \"key\" at all": -3 }, "version": 1 }
//
// The values sit in their own object so that a key may be any text, "version" included. A text that
// is not this shape (not JSON, no "values" object) or has another version is rejected as a whole:
// nothing in it can be read as a value. An entry whose value is not a 32-bit integer (a fraction, a
// boolean, a string, a number out of range) is left out on its own, so that one hand-edited value
// does not cost the player every other setting.
class SettingsFileFormat {
  public:
    static constexpr int kVersion = 1;

    struct Decoded {
        SettingsValues values;
        std::string error;                 // empty when the text was a settings file
        std::vector<std::string> dropped;  // one line per entry left out, naming its key
    };

    static std::string Encode(const SettingsValues& values);
    static Decoded Decode(std::string_view text);

    // JSON text is Unicode: a key must be valid UTF-8 (any character, control characters and NUL
    // included) to be written and read back unchanged.
    static bool IsStorableKey(std::string_view key);
};

}  // namespace engine
