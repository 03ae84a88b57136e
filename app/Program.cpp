#include "app/Program.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/ContentFolder.h"
#include "app/DisplayCheck.h"
#include "app/GameWorld.h"
#include "app/HeadlessAttempt.h"
#include "app/HeadlessSession.h"
#include "app/LevelsCommand.h"
#include "app/Replay.h"
#include "app/SaveCommand.h"
#include "engine/assets/Harness.h"
#include "engine/core/OneLine.h"
#include "engine/platform/DataFolder.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {
namespace {

// A refusal on one line: the reason echoes names, paths and words from files and arguments, which
// may hold any byte.
void Refuse(const std::string& reason) {
    std::fprintf(stderr, "upright: %s\n", engine::OneLine(reason).c_str());
}

uint64_t SeedFrom(const CommandLine& options) {
    if (options.seedGiven)
        return options.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Plays the free run: the player's data folder, no taps, a number of frames.
int RunFree(const CommandLine& options, const std::filesystem::path& content) {
    const engine::DataFolder::Result folder = engine::DataFolder::Ensure(options.dataDir);
    if (!folder.Ok()) {
        Refuse(folder.error);
        return 1;
    }
    GameWorld::Setup setup;
    setup.contentRoot = content;
    setup.seed = SeedFrom(options);
    setup.dataFolder = folder.path;
    setup.standIns = options.standIns;
    GameWorld game(setup);
    if (!game.Error().empty()) {
        Refuse(game.Error());
        return 1;
    }
    engine::Harness& harness = game.GetHarness();
    std::printf("Upright: running headless for %d frames (%.1f s of game time); data in %s\n", options.frames,
                options.frames * harness.FrameTime(), folder.path.c_str());
    harness.StepFrames(options.frames);
    return 0;
}

// A window unless the command line asks for none, or there is no screen to show it on: then the
// free run, so that the game never runs invisibly. Pictures and benchmarks draw off screen.
int RunPlay(const CommandLine& options, const std::filesystem::path& content, const WindowRunner& window) {
    if (options.headless)
        return RunFree(options, content);
    if (window) {
        if (options.FixedClockWindow() || HasDisplay())
            return window(options, content, SeedFrom(options));
        std::printf("Upright: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless\n");
        return RunFree(options, content);
    }
    if (options.FixedClockWindow()) {
        std::fprintf(stderr, "upright: this build has no window\n");
        return 1;
    }
    std::printf("Upright: this build has no window; running headless\n");
    return RunFree(options, content);
}

// After the attempt, what a player does next: the result screen's continue button (the next level
// after a win, the same one after a fall), up to the next attempt's start screen.
void Continue(HeadlessAttempt& attempt) {
    constexpr uint64_t kContinueFrames = 600;
    if (!attempt.Session().Continue(kContinueFrames)) {
        std::cout << "continued: the next attempt did not come up" << std::endl;
        return;
    }
    const auto* save = MorvaneSdk::GameTool::SaveData::SaveManager::Instance();
    std::cout << "continued: level " << (save ? save->GameData().Level : 0) << " waits, "
              << (save ? save->GameData().Coin : 0) << " coins" << std::endl;
}

// Plays one scripted attempt and fills in how it ended: 0, or the exit code when it cannot start
// (with a message): 2 when the map it was given cannot be played (`mapSource` says where that map
// was named), 1 for anything else.
int PlayAttempt(const HeadlessAttempt::Setup& setup, Replay& run, const std::string& mapSource = {}) {
    HeadlessAttempt attempt(setup, std::cout);
    if (!attempt.Error().empty()) {
        const bool refused = attempt.MapRefused();
        Refuse((refused ? mapSource : std::string()) + attempt.Error());
        return refused ? 2 : 1;
    }
    const auto outcome = attempt.Session().Play(run.taps, run.frames);
    run.outcome = ToString(outcome);
    run.position = attempt.BottlePosition();
    if (outcome != HeadlessSession::Outcome::None)
        Continue(attempt);
    return 0;
}

void PrintEnd(const Replay& run) {
    std::cout << "outcome: " << *run.outcome << '\n'
              << "final position: " << Replay::PositionText(*run.position) << std::endl;
}

int RunScripted(const CommandLine& options, const std::filesystem::path& content) {
    HeadlessAttempt::Setup setup;
    setup.contentRoot = content;
    setup.level = options.level;
    setup.seed = SeedFrom(options);
    setup.standIns = options.standIns;
    if (!options.dataDir.empty()) {
        const engine::DataFolder::Result folder = engine::DataFolder::Ensure(options.dataDir);
        if (!folder.Ok()) {
            Refuse(folder.error);
            return 1;
        }
        setup.dataFolder = folder.path;
    }
    Replay run;
    run.seed = setup.seed;
    run.level = setup.level;
    run.frames = static_cast<uint64_t>(options.frames);
    run.taps = options.taps;
    std::sort(run.taps.begin(), run.taps.end());
    run.taps.erase(std::unique(run.taps.begin(), run.taps.end()), run.taps.end());
    if (const int failed = PlayAttempt(setup, run))
        return failed;
    PrintEnd(run);
    if (!options.recordFile.empty()) {
        const std::string error = run.Write(options.recordFile);
        if (!error.empty()) {
            Refuse(error);
            return 1;
        }
        std::cout << "recorded " << options.recordFile << std::endl;
    }
    return run.outcome == std::string("win") ? 0 : 1;
}

int RunReplay(const CommandLine& options, const std::filesystem::path& content) {
    const Replay::Parsed parsed = Replay::Read(options.replayFile);
    if (!parsed.Ok()) {
        Refuse(parsed.error);
        return 2;
    }
    const Replay& recorded = parsed.replay;
    HeadlessAttempt::Setup setup;
    setup.contentRoot = content;
    setup.level = recorded.level;
    setup.seed = recorded.seed;
    setup.mapKey = recorded.map;
    Replay run = recorded;
    const std::string mapSource = options.replayFile + ": line " + std::to_string(parsed.mapLine) + ": ";
    if (const int failed = PlayAttempt(setup, run, mapSource))
        return failed;
    PrintEnd(run);
    if (!recorded.outcome)
        return run.outcome == std::string("win") ? 0 : 1;
    if (run.outcome != recorded.outcome || (recorded.position && run.position != recorded.position)) {
        const std::string where =
            recorded.position ? " at " + Replay::PositionText(*recorded.position) : std::string();
        std::fprintf(stderr, "upright: the replay diverged from its recording (recorded: %s%s)\n",
                     recorded.outcome->c_str(), where.c_str());
        return 1;
    }
    std::cout << "replay reproduced" << std::endl;
    return 0;
}

}  // namespace

int RunProgram(int argc, char** argv, const WindowRunner& window) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine::Result parsed = CommandLine::Parse(std::move(args));
    if (!parsed.Ok()) {
        Refuse(parsed.error);
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.showHelp) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!options.command.empty()) {
        // The parser only collects the tool commands it knows.
        const std::vector<std::string> words(options.command.begin() + 1, options.command.end());
        if (options.command.front() == "levels")
            return RunLevelsCommand(words, FindContentFolder(options.contentDir, argv[0]), std::cout,
                                    std::cerr);
        return RunSaveCommand(words, std::cout, std::cerr);
    }
    const std::filesystem::path content = FindContentFolder(options.contentDir, argv[0]);
    if (!options.replayFile.empty())
        return RunReplay(options, content);
    if (options.scripted && !options.FixedClockWindow())
        return RunScripted(options, content);
    return RunPlay(options, content, window);
}

}  // namespace Upright
