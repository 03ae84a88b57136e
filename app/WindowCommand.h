#pragma once

#include <filesystem>
#include <ostream>

#include "app/CommandLine.h"

namespace Upright {

// Plays the game in a window as the command line asks: a player's session on the player's data
// folder, or pictures or a benchmark on the fixed clock in a scratch data folder at --level (seed 0
// unless given). Returns the process's exit code.
int RunWindowCommand(const CommandLine& options, const std::filesystem::path& content, uint64_t seed,
                     std::ostream& out, std::ostream& err);

}  // namespace Upright
