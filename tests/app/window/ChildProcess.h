#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Upright::Testing {

// A program the test runs, started from an argument vector (never through a shell) with the given
// environment; its standard output and error come back on one pipe, read as lines. The guards on
// the waits only stop a test that would otherwise hang; nothing is measured with them.
class ChildProcess {
  public:
    using Seconds = std::chrono::seconds;
    static constexpr Seconds kGuard{120};

    // argv[0] is looked up on PATH when it has no slash. env holds "NAME=value" entries.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env);
    // Stops a process that still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return _pid > 0; }
    pid_t Pid() const { return _pid; }
    const std::string& Error() const { return _error; }

    // Reads on until a line holding `text` arrives (returned) or the output ends.
    std::optional<std::string> WaitForLine(const std::string& text, Seconds guard = kGuard);
    // Everything read so far.
    const std::string& Output() const { return _output; }
    // Reads the output to its end and returns the exit status (-1 after a signal or the guard).
    int Wait(Seconds guard = kGuard);

    // Runs a program to its end; its exit status and output.
    struct Finished {
        int status = -1;
        std::string output;
    };
    static Finished Run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                        Seconds guard = kGuard);

  private:
    // One more chunk of output; false at its end or when the guard ran out.
    bool ReadSome(std::chrono::steady_clock::time_point deadline);
    std::optional<std::string> TakeLine(const std::string& text);

    pid_t _pid = -1;
    int _out = -1;
    std::string _output;
    size_t _scanned = 0;  // lines before this offset were looked at already
    std::string _error;
    bool _reaped = false;
    int _status = -1;
};

// The process's environment with these entries set ("NAME=value") and those removed ("NAME").
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& set,
                                         const std::vector<std::string>& removed = {});

}  // namespace Upright::Testing
