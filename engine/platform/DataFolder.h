#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The application's own data folder, where settings and save files live.
//
// Located by the XDG base directory rules: "$XDG_DATA_HOME/upright" when XDG_DATA_HOME holds an
// absolute path, else "$HOME/.local/share/upright". An explicit folder (the application's
// --data-dir) replaces both and is used as given, made absolute against the working directory.
class DataFolder {
  public:
    static constexpr const char* kApplicationName = "upright";

    struct Environment {
        std::string xdgDataHome;  // empty when unset
        std::string home;         // empty when unset
        // Reads XDG_DATA_HOME and HOME from the process environment.
        static Environment FromProcess();
    };

    struct Result {
        std::filesystem::path path;  // empty on failure
        std::string error;           // empty on success
        bool Ok() const { return error.empty(); }
    };

    // Where the folder is, without touching the disk. Fails when no override is given and neither
    // variable gives a usable location.
    static Result Locate(const std::filesystem::path& overridePath, const Environment& environment);

    // Locates the folder and creates it, with any missing parents (new folders are private to the
    // user, 0700). A failure is logged as an error and returned.
    static Result Ensure(const std::filesystem::path& overridePath = {},
                         const Environment& environment = Environment::FromProcess());
};

}  // namespace engine
