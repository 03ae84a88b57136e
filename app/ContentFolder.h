#pragma once

#include <filesystem>
#include <string>

namespace Upright {

// Where the game's content is: the folder given on the command line, else "content" beside the
// program, else the source tree's content folder the program was built from.
std::filesystem::path FindContentFolder(const std::string& requested,
                                        const std::filesystem::path& programPath);

}  // namespace Upright
