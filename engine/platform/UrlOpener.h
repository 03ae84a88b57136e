#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// Opens the one kind of link the game may open: this application's page in the store. Reached as
// world.Service<UrlOpener>().
//
// Nothing from outside reaches a shell: the caller hands over the store pattern, which must be
// exactly kStorePagePattern, and the opener fills it with the application identifier, which must be a
// package name (dot-separated words of letters, digits and underscores, each starting with a
// letter). Anything else is refused with a warning. The link is then passed as one argument of an
// argument vector to the launcher.
//
// The launcher is a stand-in that only logs until one is installed: a window installs
// DesktopLauncher() (xdg-open when it is on the PATH, a log line otherwise); tests install a
// recorder. Every opened link is also kept in Opened().
class UrlOpener : public WorldService {
  public:
    static constexpr const char* kStorePagePattern = "market://details?id={0}";
    // Starts the program of argv[0] with the arguments; false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit UrlOpener(World&) {}

    void SetApplicationIdentifier(std::string identifier) { _applicationId = std::move(identifier); }
    const std::string& ApplicationIdentifier() const { return _applicationId; }
    // Reads the identifier from a settings file {"applicationIdentifier": "com.example.game"};
    // false (and a warning) when the file cannot be read or holds no valid identifier.
    bool LoadApplicationIdentifier(const std::filesystem::path& file);
    static bool IsPackageName(const std::string& identifier);

    void SetLauncher(Launcher launcher) { _launcher = std::move(launcher); }
    // xdg-open with the link as its one argument when xdg-open is on the PATH; else a log line.
    static Launcher DesktopLauncher();

    // Fills the store pattern with the application identifier and opens it; false when refused or
    // when the launcher could not start.
    bool OpenStorePage(const std::string& pattern);
    const std::vector<std::string>& Opened() const { return _opened; }

  private:
    std::string _applicationId;
    Launcher _launcher;
    std::vector<std::string> _opened;
};

}  // namespace engine
