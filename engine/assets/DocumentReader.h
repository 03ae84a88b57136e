#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadResult.h"

namespace engine {

// Turns a key into the parsed JSON document of its file, checking the key, the file, the syntax
// (line and column of the first error) and the version. Internal to the assets module.
class DocumentReader {
  public:
    static constexpr int kVersion = 1;

    static LoadResult<nlohmann::json> Read(const std::filesystem::path& root, const std::string& key);
    // Why the key names no readable file, or "".
    static std::string Problem(const std::filesystem::path& root, const std::string& key);

  private:
    static LoadResult<nlohmann::json> Parse(const std::string& text, const std::string& file);
};

}  // namespace engine
