#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"

// POSIX leaves this declaration to the program; Spawn passes it on so that the child gets the same
// environment.
extern char** environ;

namespace engine {
namespace {

bool IsWordStart(char c) {
    // The cast matters: std::isalpha is undefined for a negative char, which a non-ASCII byte can
    // be.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

std::filesystem::path FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path)
        return {};
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty PATH entry traditionally means the current folder; it is skipped, so only
        // folders that are spelled out are searched.
        if (folder.empty())
            continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// The child is reaped by a thread of its own, so that a browser left running is not a zombie.
bool Spawn(const std::filesystem::path& program, const std::vector<std::string>& argv) {
    // posix_spawn wants an array of non-const pointers ended by a null. The pointers refer to the
    // strings in argv, which outlive the call.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The result is an error number, 0 for success. True means only that the child started; its
    // exit status is not looked at.
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ) != 0)
        return false;
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

bool UrlOpener::IsPackageName(const std::string& identifier) {
    // "com.example.game" counts three words and passes; "game" counts one and fails; "com..game"
    // fails because a word cannot start with a dot.
    int words = 0;
    size_t i = 0;
    while (i < identifier.size()) {
        if (!IsWordStart(identifier[i]))
            return false;
        while (i < identifier.size() && IsWordChar(identifier[i]))
            ++i;
        ++words;
        if (i == identifier.size())
            break;
        // The second test catches a dot at the end: without it "com.game." would leave the loop
        // with two words and pass.
        if (identifier[i] != '.' || i + 1 == identifier.size())
            return false;
        ++i;
    }
    return words >= 2;
}

bool UrlOpener::LoadApplicationIdentifier(const std::filesystem::path& file) {
    std::ifstream in(file);
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    const auto found = settings.is_object() ? settings.find("applicationIdentifier") : settings.end();
    if (!in || settings.is_discarded() || found == settings.end() || !found->is_string() ||
        !IsPackageName(found->get<std::string>())) {
        Log::Warning("UrlOpener: " + file.string() +
                     " holds no valid \"applicationIdentifier\"; the store page cannot be opened");
        return false;
    }
    // Set only after every check, so a bad file leaves an earlier identifier in place.
    _applicationId = found->get<std::string>();
    return true;
}

UrlOpener::Launcher UrlOpener::DesktopLauncher() {
    return [](const std::vector<std::string>& argv) {
        const std::filesystem::path program = FindOnPath(argv.front());
        if (program.empty()) {
            Log::Info("UrlOpener: " + argv.front() + " is not installed; not opening " + argv.back());
            return true;
        }
        return Spawn(program, argv);
    };
}

bool UrlOpener::OpenStorePage(const std::string& pattern, Done done) {
    if (pattern != kStorePagePattern)
        return Refuse("UrlOpener: refused to open '" + pattern + "': only the store page pattern is opened",
                      std::move(done));
    if (!IsPackageName(_applicationId))
        return Refuse("UrlOpener: the application identifier '" + _applicationId +
                          "' is not a package name; the store page is not opened",
                      std::move(done));
    std::string url = pattern;
    url.replace(url.find("{0}"), 3, _applicationId);
    // Recorded before the launch, so Opened() also holds links that then failed to open.
    _opened.push_back(url);
    if (!_launcher) {
        Log::Info("UrlOpener: would open " + url);
        Deliver(
            _world.Service<MainThreadQueue>(), _answer, [this, done] { Tell(done, true); },
            [this, done, url](const std::string& reason) {
                Log::Warning("UrlOpener: could not open " + url + " (" + reason + ")");
                Tell(done, false);
            });
        return true;
    }
    if (_launcher({"xdg-open", url})) {
        Tell(std::move(done), true);
        return true;
    }
    return Refuse("UrlOpener: could not start a program to open " + url, std::move(done));
}

bool UrlOpener::Refuse(const std::string& warning, Done done) {
    Log::Warning(warning);
    Tell(std::move(done), false);
    return false;
}

// Like every platform answer, on the main thread at the start of a frame.
void UrlOpener::Tell(Done done, bool opened) {
    // The default Done is empty, and calling an empty std::function would throw.
    if (done)
        _world.Service<MainThreadQueue>().Post([done = std::move(done), opened] { done(opened); });
}

}  // namespace engine
