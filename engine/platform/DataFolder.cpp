/*
 * Works out the data folder's path and creates it on request. Locate tries the override, then
 * XDG_DATA_HOME, then HOME, and only builds a path; Ensure calls it, makes the missing folders and
 * logs whichever failure came up. Errors travel as text in the Result, and Failed leaves the path
 * empty beside them.
 */
#include "engine/platform/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// An unset variable and an empty one both come back as an empty string, so callers need only one
// test.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

DataFolder::Result Failed(std::string error) {
    DataFolder::Result result;
    result.error = std::move(error);
    return result;
}

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// mkdir -p with mode 0700 for every folder it creates; returns the failure, empty on success.
std::string CreateWithParents(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    // For "/home/a/.local" the partial path grows from "/" to "/home", "/home/a" and then the
    // whole, so each parent exists before its child is made.
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0)
            continue;
        // Copied at once, because the calls below may change errno.
        int error = errno;
        // Creating first and checking afterwards leaves no gap in which another process could make
        // the folder and cause a failure. A link to a folder passes too, since is_directory
        // follows links.
        if (error == EEXIST && IsDirectory(partial))
            continue;
        if (error == EEXIST)
            return "'" + partial.string() + "' exists and is not a folder";
        return "'" + partial.string() + "': " + std::strerror(error);
    }
    return {};
}

}  // namespace

DataFolder::Environment DataFolder::Environment::FromProcess() {
    return Environment{Variable("XDG_DATA_HOME"), Variable("HOME")};
}

DataFolder::Result DataFolder::Locate(const std::filesystem::path& overridePath,
                                      const Environment& environment) {
    Result result;
    if (!overridePath.empty()) {
        std::error_code ec;
        // The folder need not exist yet: "saves" in the working directory /work becomes
        // "/work/saves".
        result.path = std::filesystem::absolute(overridePath, ec);
        if (ec)
            return Failed("cannot resolve the data folder '" + overridePath.string() + "': " + ec.message());
        return result;
    }
    // The XDG rules ignore a relative XDG_DATA_HOME as invalid.
    std::filesystem::path xdg(environment.xdgDataHome);
    if (!xdg.empty() && xdg.is_absolute()) {
        result.path = xdg / kApplicationName;
        return result;
    }
    if (environment.home.empty())
        return Failed(
            "cannot locate the data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
    result.path = std::filesystem::path(environment.home) / ".local" / "share" / kApplicationName;
    return result;
}

DataFolder::Result DataFolder::Ensure(const std::filesystem::path& overridePath,
                                      const Environment& environment) {
    Result result = Locate(overridePath, environment);
    if (result.Ok()) {
        std::string error = CreateWithParents(result.path);
        // Replaces the whole result, so the path that was located is cleared as well.
        if (!error.empty())
            result = Failed("cannot create the data folder " + error);
    }
    if (!result.Ok())
        Log::Error("Data folder: " + result.error);
    return result;
}

}  // namespace engine
