#pragma once

#include <filesystem>
#include <string>

namespace Upright {

// A fresh private data folder for a scripted attempt, removed when done, so that a script plays the
// same way whatever the player's own progress is.
class ScratchDataFolder {
  public:
    ScratchDataFolder();
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    // Empty when the folder could not be made; Error() says why.
    const std::filesystem::path& Path() const { return _path; }
    const std::string& Error() const { return _error; }

  private:
    std::filesystem::path _path;
    std::string _error;
};

}  // namespace Upright
