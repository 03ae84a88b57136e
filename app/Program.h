#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "app/CommandLine.h"

namespace Upright {

// Opens the game's window for a command line that asks for one; returns the process's exit code.
using WindowRunner =
    std::function<int(const CommandLine& options, const std::filesystem::path& content, uint64_t seed)>;

// The game's command line: parses argv and runs what it asks for (help, the save and levels tools,
// headless runs, replays, or the window through `window`). An empty `window` is a build without
// one: a player's session then runs headless and pictures are refused. Returns the exit code.
int RunProgram(int argc, char** argv, const WindowRunner& window);

}  // namespace Upright
