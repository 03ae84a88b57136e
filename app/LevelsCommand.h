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
//   framing [--size WxH]... [FILE...]      plays each level's winning schedule again and writes one
//                                           line per level: how the play camera frames the bottle and
//                                           the next two objects at its rests, per picture size
//                                           (default 720x1280); a level fails when the bottle or the
//                                           next object is not whole in the play area at some rest
// Returns 0 when every level passes, 1 when any fails, 2 for a malformed command line.
int RunLevelsCommand(const std::vector<std::string>& args, const std::filesystem::path& contentRoot,
                     std::ostream& out, std::ostream& err);

}  // namespace Upright
