#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace Upright {

// The level tool. `args` are the words after "levels":
//   check [--write-replays DIR] [FILE...]   checks the given level files, or every level of the level
//                                           database, and writes one line per level; with
//                                           --write-replays, every winning schedule of a database
//                                           level as DIR/<level key with '_' for '/'>.replay
// Returns 0 when every level passes, 1 when any fails, 2 for a malformed command line.
int RunLevelsCommand(const std::vector<std::string>& args, const std::filesystem::path& contentRoot,
                     std::ostream& out, std::ostream& err);

}  // namespace Upright
