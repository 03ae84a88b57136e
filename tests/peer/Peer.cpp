/*
 * Runs a helper program under mono and hands back what it printed, so that its reading and writing
 * of files can be checked from tests. Run does the work: it checks that the helper can run, starts
 * it with its output sent to scratch files, waits, and collects the result. The write calls return
 * an error text that is empty on success, while the read calls return one line for each file and
 * set an error.
 */
#include "tests/peer/Peer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

// POSIX leaves it to the program to declare this variable. It passes the test's own environment on
// to the child.
extern char** environ;

namespace engine::nrbf::test {
namespace {

namespace fs = std::filesystem;

// Returns the first executable match, or "" when there is none or PATH is unset. An empty entry in
// PATH stands for the current folder.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream entries(path ? path : "");
    std::string folder;
    while (std::getline(entries, folder, ':')) {
        fs::path candidate = fs::path(folder.empty() ? "." : folder) / program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return "";
}

// A file that cannot be opened gives an empty text, not an error.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process id keeps parallel test processes apart, and the atomic counter keeps calls within
// one process apart.
fs::path ScratchFile(const char* tag) {
    static std::atomic<int> counter{0};
    return fs::temp_directory_path() /
           ("upright-peer-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + tag);
}

}  // namespace

// Returns "" when the peer can run, otherwise the first obstacle found.
std::string Peer::Problem() {
    if (std::strlen(UPRIGHT_PEER_PROBLEM) != 0)
        return UPRIGHT_PEER_PROBLEM;
    for (const char* assembly :
         {UPRIGHT_PEER_ASSEMBLY, UPRIGHT_PEER_NEWER_ASSEMBLY, UPRIGHT_PEER_OLDER_ASSEMBLY})
        if (!fs::exists(assembly))
            return std::string("the peer assembly ") + assembly + " has not been built";
    if (FindOnPath("mono").empty())
        return "mono was not found on PATH: install mono-runtime (the peer tests need it)";
    return "";
}

const std::vector<std::string>& Peer::CaseNames() {
    static const std::vector<std::string> names = {
        "default",  "first-start", "spare-capacity", "empty-lists",  "missing-list", "non-ascii",
        "extremes", "hundreds",    "shared-strings", "shared-items", "specimen",
    };
    return names;
}

// A set failure means the peer did not start. A peer that started and went wrong is reported
// through exitCode and err, so callers check both.
Peer::Outcome Peer::Run(const std::string& assembly, const std::vector<std::string>& arguments) {
    Outcome outcome;
    if (std::string problem = Problem(); !problem.empty()) {
        outcome.failure = problem;
        return outcome;
    }
    std::vector<std::string> words = {FindOnPath("mono"), assembly};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings in words, which must not change from here until the
    // spawn. The null at the end marks the end of the list.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const fs::path outFile = ScratchFile(".out"), errFile = ScratchFile(".err");
    // Output goes to files instead of pipes, so the child cannot block on a full pipe while the
    // parent waits for it to exit.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t child = 0;
    int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly, so that value is used for the message and not
    // errno.
    if (spawned != 0) {
        outcome.failure = std::string("cannot start mono: ") + std::strerror(spawned);
        return outcome;
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so the wait is repeated in that
    // case.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit code and is given -1, which callers treat as a failure
    // like any other nonzero code.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = Slurp(outFile);
    outcome.err = Slurp(errFile);
    std::error_code ignored;
    // With an error code passed in, a failed removal does not throw and the collected result is
    // still returned.
    fs::remove(outFile, ignored);
    fs::remove(errFile, ignored);
    return outcome;
}

std::string Peer::WriteCases(const fs::path& folder) {
    return WriteWith({UPRIGHT_PEER_ASSEMBLY}, folder);
}

std::string Peer::WriteVersionCases(const fs::path& folder) {
    return WriteWith({UPRIGHT_PEER_NEWER_ASSEMBLY, UPRIGHT_PEER_OLDER_ASSEMBLY}, folder);
}

// The programs run in the order given, into the same folder, and the first failure stops the rest.
std::string Peer::WriteWith(std::initializer_list<const char*> assemblies, const fs::path& folder) {
    for (const char* assembly : assemblies) {
        Outcome outcome = Run(assembly, {"write", folder.string()});
        if (!outcome.failure.empty())
            return outcome.failure;
        if (outcome.exitCode != 0)
            return std::string("the peer ") + assembly + " failed to write its cases (exit " +
                   std::to_string(outcome.exitCode) + "): " + outcome.err;
    }
    return "";
}

std::vector<std::string> Peer::Read(const std::vector<fs::path>& files, std::string& error) {
    return ReadWith("read", files, error);
}

std::vector<std::string> Peer::ReadSaves(const std::vector<fs::path>& files, std::string& error) {
    return ReadWith("read-save", files, error);
}

std::vector<std::string> Peer::ReadWith(const char* command, const std::vector<fs::path>& files,
                                        std::string& error) {
    std::vector<std::string> arguments = {command};
    for (const fs::path& file : files)
        arguments.push_back(file.string());
    Outcome outcome = Run(UPRIGHT_PEER_ASSEMBLY, arguments);
    // Overwrites whatever the caller had in error, so an empty text afterwards means success.
    error = outcome.failure;
    if (error.empty() && outcome.exitCode != 0)
        error = "the peer failed (exit " + std::to_string(outcome.exitCode) + "): " + outcome.err;
    std::vector<std::string> lines;
    std::istringstream text(outcome.out);
    for (std::string line; error.empty() && std::getline(text, line);)
        lines.push_back(line);
    // Callers match lines to files by position, so a differing count is an error. The lines read
    // so far are still returned, which makes checking error first necessary.
    if (error.empty() && lines.size() != files.size())
        error = "the peer printed " + std::to_string(lines.size()) + " lines for " +
                std::to_string(files.size()) + " files: " + outcome.err;
    return lines;
}

}  // namespace engine::nrbf::test
