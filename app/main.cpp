#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/SaveCommand.h"
#include "engine/assets/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SettingsStore.h"
#include "game/GameTypes.h"
#include "sdk/save_data/SaveManager.h"

namespace {

constexpr const char* kGameplayScene = "scenes/gameplay";

uint64_t SeedFrom(const Upright::CommandLine& options) {
    if (options.seedGiven)
        return options.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int RunHeadless(const Upright::CommandLine& options, const char* programPath) {
    const engine::DataFolder::Result dataFolder = engine::DataFolder::Ensure(options.dataDir);
    if (!dataFolder.Ok()) {
        std::fprintf(stderr, "upright: %s\n", dataFolder.error.c_str());
        return 1;
    }
    MorvaneSdk::GameTool::SaveData::SaveManager::SetDataFolder(dataFolder.path);
    engine::SettingsStore settings(engine::SettingsStore::FileIn(dataFolder.path));
    engine::Prefs::Install(&settings);
    engine::Random::Seed(SeedFrom(options));

    engine::Harness harness(Upright::FindContentFolder(options.contentDir, programPath));
    Upright::RegisterGameTypes(harness.Registry());
    const auto scene = harness.Load(kGameplayScene);
    if (!scene) {
        std::fprintf(stderr, "upright: %s\n", scene.Error().c_str());
        return 1;
    }
    std::printf("Upright: no window yet, running headless for %d frames (%.1f s of game time); data in %s\n",
                options.frames, options.frames * harness.FrameTime(), dataFolder.path.c_str());
    harness.StepFrames(options.frames);
    return 0;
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
