#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/StandInAnswer.h"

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
// recorder. Every link handed over is also kept in Opened(). Whether it opened is told to the
// caller's `done` on the main thread at the start of a frame; the stand-in tells it as SetAnswer says
// (at once by default; later, never, or a failure such as a device without a store).
class UrlOpener : public WorldService {
  public:
    static constexpr const char* kStorePagePattern = "market://details?id={0}";
    // Starts the program of argv[0] with the arguments; false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    using Done = std::function<void(bool opened)>;

    explicit UrlOpener(World& world) : _world(world) {}

    void SetApplicationIdentifier(std::string identifier) { _applicationId = std::move(identifier); }
    const std::string& ApplicationIdentifier() const { return _applicationId; }
    // Reads the identifier from a settings file {"applicationIdentifier": "com.example.game"};
    // false (and a warning) when the file cannot be read or holds no valid identifier.
    bool LoadApplicationIdentifier(const std::filesystem::path& file);
    static bool IsPackageName(const std::string& identifier);

    void SetLauncher(Launcher launcher) { _launcher = std::move(launcher); }
    // xdg-open with the link as its one argument when xdg-open is on the PATH; else a log line.
    static Launcher DesktopLauncher();

    // How the stand-in answers while no launcher is installed.
    void SetAnswer(StandInAnswer answer) { _answer = std::move(answer); }

    // Fills the store pattern with the application identifier and opens it; false when refused or
    // when the launcher could not start (done then hears false too).
    bool OpenStorePage(const std::string& pattern, Done done = {});
    const std::vector<std::string>& Opened() const { return _opened; }

  private:
    bool Refuse(const std::string& warning, Done done);
    void Tell(Done done, bool opened);

    World& _world;
    StandInAnswer _answer;
    std::string _applicationId;
    Launcher _launcher;
    std::vector<std::string> _opened;
};

}  // namespace engine
