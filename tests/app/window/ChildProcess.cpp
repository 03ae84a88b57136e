/*
 * Starts a program with both output streams on one pipe and collects what it writes in a single
 * growing buffer. ReadSome is where the buffer grows; WaitForLine and Wait both loop over it until
 * their deadline. A closed pipe, marked by _out being -1, is how the methods know that the output
 * has ended. The process must be reaped once, either by Wait or by the destructor.
 */
#include "tests/app/window/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace Upright::Testing {
namespace {

// The pointers lead into the strings' own buffers, so the strings must outlive the result and stay
// unchanged. The null at the end is the terminator that spawn expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string NameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

}  // namespace

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& set,
                                         const std::vector<std::string>& removed) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string name = NameOf(*e);
        const bool replaced =
            std::any_of(set.begin(), set.end(), [&](const auto& s) { return NameOf(s) == name; });
        if (!replaced && std::find(removed.begin(), removed.end(), name) == removed.end())
            env.emplace_back(*e);
    }
    // Old entries with these names were left out above, so a name set here does not appear twice:
    // with A=1 in the environment, setting A=2 leaves only A=2.
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    int fds[2];
    if (::pipe(fds) != 0) {
        _error = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    // Spawn takes pointers to non-const characters, hence the copies of the const arguments.
    std::vector<std::string> args = argv;
    std::vector<std::string> vars = env;
    const std::vector<char*> argp = Pointers(args);
    const std::vector<char*> envp = Pointers(vars);
    const int spawned = ::posix_spawnp(&_pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    // Once the child runs, the parent must also give up its own write end; while that stayed open,
    // reading would never reach the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // Spawn returns the error number itself instead of setting errno.
    if (spawned != 0) {
        ::close(fds[0]);
        _pid = -1;
        _error = "cannot start " + argv.front() + ": " + std::strerror(spawned);
        return;
    }
    _out = fds[0];
}

// A reaped child is not signalled, since its process number may by then belong to another process.
ChildProcess::~ChildProcess() {
    if (_pid > 0 && !_reaped) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    if (_out >= 0)
        ::close(_out);
}

bool ChildProcess::ReadSome(std::chrono::steady_clock::time_point deadline) {
    if (_out < 0)
        return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd wait{_out, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0)
        return false;
    char buffer[4096];
    const ssize_t n = ::read(_out, buffer, sizeof buffer);
    // Closing here lets Wait tell a finished output, with _out at -1, from a guard that ran out,
    // with the pipe still open.
    if (n <= 0) {
        ::close(_out);
        _out = -1;
        return false;
    }
    _output.append(buffer, static_cast<size_t>(n));
    return true;
}

// Looks at complete lines only and moves past each one, matching or not, so a line is offered
// once. After "a\nb" the offset is 2 and "b" waits for its newline.
std::optional<std::string> ChildProcess::TakeLine(const std::string& text) {
    for (size_t end; (end = _output.find('\n', _scanned)) != std::string::npos;) {
        std::string line = _output.substr(_scanned, end - _scanned);
        _scanned = end + 1;
        if (line.find(text) != std::string::npos)
            return line;
    }
    return std::nullopt;
}

std::optional<std::string> ChildProcess::WaitForLine(const std::string& text, Seconds guard) {
    const auto deadline = std::chrono::steady_clock::now() + guard;
    do {
        if (auto line = TakeLine(text))
            return line;
    } while (ReadSome(deadline));
    return TakeLine(text);
}

int ChildProcess::Wait(Seconds guard) {
    if (_pid <= 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + guard;
    // The output is drained before waiting, because a child that fills the pipe would block and
    // never exit.
    while (ReadSome(deadline)) {
    }
    if (_out >= 0) {  // the guard ran out
        ::kill(_pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _reaped = true;
    _status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return _status;
}

ChildProcess::Finished ChildProcess::Run(const std::vector<std::string>& argv,
                                         const std::vector<std::string>& env, Seconds guard) {
    ChildProcess child(argv, env);
    Finished finished;
    // A failed start keeps status -1 and puts the error text where the output would be.
    if (!child.Started()) {
        finished.output = child.Error();
        return finished;
    }
    finished.status = child.Wait(guard);
    finished.output = child.Output();
    return finished;
}

}  // namespace Upright::Testing
