#include <iostream>

#include "app/Program.h"
#include "app/WindowCommand.h"

// The window program: the game's command line with the window (SDL, OpenGL, the mixer) linked in.
// The game's program hands a command line that opens a window over to this one.
int main(int argc, char** argv) {
    return Upright::RunProgram(argc, argv,
                               [](const Upright::CommandLine& options, const std::filesystem::path& content,
                                  uint64_t seed) { return Upright::RunWindowCommand(options, content, seed, std::cout, std::cerr); });
}
