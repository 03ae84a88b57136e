#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Upright {

// The save tool, for support and testing. `args` are the words after "save":
//   show FILE             prints the save record in FILE as JSON
//   write JSONFILE FILE   writes a save file from a record in JSON (fields as `show` prints them;
//                         a missing field keeps its default), replacing FILE crash-safely
// Returns 0 on success; on bad input writes one line with the reason to `err` and returns 1
// (2 for a malformed command line).
int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Upright
