#include "app/WindowProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "engine/core/OneLine.h"

namespace Upright {

std::filesystem::path WindowProgramBeside(const char* argv0) {
    std::error_code ec;
    // The kernel's name for the running file holds even when the program was found on PATH.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = std::filesystem::absolute(argv0, ec);
    return self.parent_path() / kWindowProgramName;
}

int HandOverToWindowProgram(const std::filesystem::path& program, char** argv, std::ostream& err) {
    std::vector<char*> args{const_cast<char*>(program.c_str())};
    for (char** arg = argv + 1; *arg; ++arg)
        args.push_back(*arg);
    args.push_back(nullptr);
    // What this process wrote so far must not be lost with its buffers.
    std::cout.flush();
    std::fflush(nullptr);
    execv(program.c_str(), args.data());
    const int error = errno;
    err << "upright: cannot start the window program " << engine::OneLine(program.string()) << ": "
        << std::strerror(error) << std::endl;
    return 1;
}

}  // namespace Upright
