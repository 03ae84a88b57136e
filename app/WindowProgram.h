#pragma once

#include <filesystem>
#include <ostream>

namespace Upright {

// The window lives in a program of its own, built beside the game's: the headless runs and the
// tools then load no window or sound library (SDL and what it pulls in: X11, Wayland, ALSA,
// PulseAudio, the codecs), which cost more start-up time and memory than the rest of the program.
// A command line that opens a window hands the process over to the window program.
inline constexpr const char* kWindowProgramName = "upright-window";

// The window program in the running program's folder.
std::filesystem::path WindowProgramBeside(const char* argv0);

// Replaces this process with `program`, run with this process's arguments and environment. Returns
// only when that fails: 1, after a line on `err` saying why.
int HandOverToWindowProgram(const std::filesystem::path& program, char** argv, std::ostream& err);

}  // namespace Upright
