/*
 * Starts an Xvfb server as a child process and stops it again. The constructor hands the child the
 * write end of a pipe, then reads the display number from the other end up to a newline; a failed
 * step leaves an error text and no name. The destructor signals the child and waits for it, so
 * that no zombie remains.
 */
#include "tests/app/window/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace Upright::Testing {
namespace {
constexpr int kStartGuardMs = 30000;  // only against a server that never comes up
}

XvfbDisplay::XvfbDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) {
        _error = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    // This end is left without close-on-exec, as the child must inherit it under the same number.
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb",        "-displayfd", fd,    "-screen", "0",
                                     "720x1280x24", "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = ::posix_spawnp(&_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        // A failed spawn leaves the pid unspecified; -1 keeps the destructor from signalling some
        // other process.
        _pid = -1;
        _error = std::string("cannot start Xvfb (install the xvfb package): ") + std::strerror(spawned);
        return;
    }
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    // With the parent's write end closed above, a server that dies ends the read at once instead
    // of after the guard.
    while (::poll(&wait, 1, kStartGuardMs) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (number.empty())
        _error = "Xvfb did not report its display";
    else
        _name = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
    if (_pid <= 0)
        return;
    ::kill(_pid, SIGTERM);
    int status = 0;
    ::waitpid(_pid, &status, 0);
}

}  // namespace Upright::Testing
