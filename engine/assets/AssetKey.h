#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Content is addressed by keys such as "scenes/gameplay", which name <content root>/scenes/gameplay.json.
// A key is relative, uses '/' between segments and only the characters [A-Za-z0-9_./-]; no segment
// may be empty, "." or "..". A valid key therefore never reaches outside the content root.
class AssetKey {
  public:
    // Empty when the key is valid, otherwise why it is not.
    static std::string Problem(std::string_view key);
    static bool IsValid(std::string_view key) { return Problem(key).empty(); }

    // The file a valid key names under root.
    static std::filesystem::path FilePath(const std::filesystem::path& root, std::string_view key);
    // The file as messages name it: "scenes/gameplay.json".
    static std::string FileName(std::string_view key);
};

}  // namespace engine
