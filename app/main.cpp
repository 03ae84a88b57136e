#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/HeadlessSession.h"
#include "app/SaveCommand.h"
#include "app/ScratchDataFolder.h"
#include "engine/assets/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SettingsStore.h"
#include "game/GameTypes.h"
#include "sdk/save_data/SaveManager.h"

namespace {

using MorvaneSdk::GameTool::SaveData::SaveManager;

constexpr const char* kGameplayScene = "scenes/gameplay";

uint64_t SeedFrom(const Upright::CommandLine& options) {
    if (options.seedGiven)
        return options.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The player's data folder, or for a scripted attempt a scratch one that starts at the asked level.
std::optional<std::filesystem::path> PrepareDataFolder(const Upright::CommandLine& options,
                                                       std::optional<Upright::ScratchDataFolder>& scratch) {
    if (options.scripted && options.dataDir.empty()) {
        scratch.emplace();
        if (scratch->Path().empty()) {
            std::fprintf(stderr, "upright: %s\n", scratch->Error().c_str());
            return std::nullopt;
        }
        SaveManager::SetDataFolder(scratch->Path());
        if (options.levelGiven) {
            MorvaneSdk::GameTool::SaveData::GameData start;
            start.Level = options.level;
            if (!SaveManager::SaveGameDataToFile(start))
                return std::nullopt;
        }
        return scratch->Path();
    }
    const engine::DataFolder::Result folder = engine::DataFolder::Ensure(options.dataDir);
    if (!folder.Ok()) {
        std::fprintf(stderr, "upright: %s\n", folder.error.c_str());
        return std::nullopt;
    }
    SaveManager::SetDataFolder(folder.path);
    return folder.path;
}

int RunHeadless(const Upright::CommandLine& options, const char* programPath) {
    std::optional<Upright::ScratchDataFolder> scratch;
    const std::optional<std::filesystem::path> dataFolder = PrepareDataFolder(options, scratch);
    if (!dataFolder)
        return 1;
    engine::SettingsStore settings(engine::SettingsStore::FileIn(*dataFolder));
    engine::Prefs::Install(&settings);
    engine::Random::Seed(SeedFrom(options));

    engine::Harness harness(Upright::FindContentFolder(options.contentDir, programPath));
    Upright::RegisterGameTypes(harness.Registry());
    const auto scene = harness.Load(kGameplayScene);
    if (!scene) {
        std::fprintf(stderr, "upright: %s\n", scene.Error().c_str());
        return 1;
    }
    if (!options.scripted) {
        std::printf(
            "Upright: no window yet, running headless for %d frames (%.1f s of game time); data in %s\n",
            options.frames, options.frames * harness.FrameTime(), dataFolder->c_str());
        harness.StepFrames(options.frames);
        return 0;
    }
    Upright::HeadlessSession session(harness, std::cout);
    if (!session.Ready()) {
        std::fprintf(stderr, "upright: the gameplay scene has no game manager or game-state channel\n");
        return 1;
    }
    const auto outcome = session.Play(options.taps, static_cast<uint64_t>(options.frames));
    std::cout << "outcome: " << Upright::ToString(outcome) << std::endl;
    return outcome == Upright::HeadlessSession::Outcome::Win ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const Upright::CommandLine::Result parsed = Upright::CommandLine::Parse(std::move(args));
    if (!parsed.Ok()) {
        std::fprintf(stderr, "upright: %s\n", parsed.error.c_str());
        return 2;
    }
    const Upright::CommandLine& options = parsed.options;
    if (options.showHelp) {
        std::fputs(Upright::CommandLine::Usage(), stdout);
        return 0;
    }
    if (!options.command.empty()) {
        // The parser only collects tool commands it knows; "save" is the one there is.
        const std::vector<std::string> words(options.command.begin() + 1, options.command.end());
        return Upright::RunSaveCommand(words, std::cout, std::cerr);
    }
    return RunHeadless(options, argv[0]);
}
