#include <iostream>

#include "app/Program.h"
#ifdef UPRIGHT_WINDOW
#include "app/WindowProgram.h"
#endif

// The game's program: everything but the window runs here, without the window and sound
// libraries; a command line that opens a window is handed over to the window program.
int main(int argc, char** argv) {
#ifdef UPRIGHT_WINDOW
    const Upright::WindowRunner window = [argv](const Upright::CommandLine&, const std::filesystem::path&, uint64_t) {
        return Upright::HandOverToWindowProgram(Upright::WindowProgramBeside(argv[0]), argv, std::cerr);
    };
    return Upright::RunProgram(argc, argv, window);
#else
    return Upright::RunProgram(argc, argv, {});
#endif
}
