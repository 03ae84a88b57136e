#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/FixedIterations.h"
#include "engine/assets/Harness.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/GameTypes.h"
#include "game/manager/GameManager.h"
#include "game/session/GameSession.h"
#include "game/ui/InGameUI.h"

namespace {

namespace fs = std::filesystem;
using Upright::GameState;

// Every screen layout the game ships (content/ui), by content key.
std::vector<std::string> ScreenKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : fs::directory_iterator(UPRIGHT_SOURCE_DIR "/content/ui"))
        if (entry.path().extension() == ".json")
            keys.push_back("ui/" + entry.path().stem().string());
    return keys;
}

// Not inlined, so that callgrind can count one build of them all (bench/README.md).
[[gnu::noinline]] size_t BuildScreens(engine::Harness& harness, const std::vector<std::string>& keys,
                                      engine::SceneObject& canvas) {
    size_t built = 0;
    for (const std::string& key : keys) {
        auto prefab = harness.Cache().Fetch<engine::Prefab>(key);
        built += prefab && harness.Assets().Instantiate(*prefab.Value(), &canvas);
    }
    return built;
}

// Reading every screen's file from disk (nothing cached) and building it under a canvas, as the UI
// manager builds a screen the first time it is shown (the main screen paints its icons then).
void BuildEveryScreenFromItsFile(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::vector<std::string> keys = ScreenKeys();
    size_t built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<engine::Harness>(UPRIGHT_SOURCE_DIR "/content");
        Upright::RegisterGameTypes(harness->Registry());
        engine::SceneObject& canvas = harness->GetWorld().CreateObject("UIContent");
        canvas.AddComponent<engine::Canvas>();
        state.ResumeTiming();
        built = BuildScreens(*harness, keys, canvas);
        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
    }
    if (built != keys.size())
        state.SkipWithError("a screen did not build");
    state.counters["screens"] = static_cast<double>(built);
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BuildEveryScreenFromItsFile)->Apply(IterationsFromEnvironment)->Unit(benchmark::kMicrosecond);

// The shipped game on the busiest map (level_23: the most objects), in play with the HUD and the
// main screen up and the bottle standing on its first block: what the screens add to a frame.
struct BusiestLevelInPlay {
    BusiestLevelInPlay() : session(Setup(data)), harness(session.GetHarness()) {
        game = session.Game();
        if (!game)
            return;
        harness.RunUntil([&] { return game && game->GetGameState() == GameState::Start; }, 600);
        harness.AdvanceSeconds(2.5);  // the loading screen's bar, then the bottle settles
        game->ChangeGameState(GameState::Play);
        harness.StepFrames(60);
        for (Upright::InGameUI* hud : harness.GetWorld().FindComponents<Upright::InGameUI>())
            hudUp = hudUp || hud->Owner().ActiveInHierarchy();
    }
    ~BusiestLevelInPlay() {
        fs::remove_all(data);
        engine::Log::SetConsoleEnabled(true);
    }
    static Upright::GameSession::Setup Setup(const fs::path& folder) {
        engine::Log::SetConsoleEnabled(false);
        fs::create_directories(folder);
        Upright::GameSession::Setup setup;
        setup.contentRoot = UPRIGHT_SOURCE_DIR "/content";
        setup.dataFolder = folder;
        setup.settingsInFolder = false;
        setup.startLevel = 19;  // a map stands in only for a level below 20
        setup.mapKey = "levels/level_23";
        return setup;
    }
    const fs::path data = fs::temp_directory_path() / ("upright-bench-screens-" + std::to_string(::getpid()));
    Upright::GameSession session;
    engine::Harness& harness;
    Upright::GameManager* game = nullptr;
    bool hudUp = false;
};

// Not inlined, so that callgrind can count one frame (bench/README.md).
[[gnu::noinline]] void HudFrame(engine::Harness& harness) { harness.StepFrames(1); }

void PlayFrameBusiestLevelWithHud(benchmark::State& state) {
    BusiestLevelInPlay s;
    if (!s.game) {
        state.SkipWithError(("the game did not load: " + s.session.Error()).c_str());
        return;
    }
    if (!s.hudUp || s.game->GetGameState() != GameState::Play) {
        state.SkipWithError("the HUD is not up in play");
        return;
    }
    for (auto _ : state)
        HudFrame(s.harness);
    state.SetLabel(s.game->GetGameState() == GameState::Play ? "in play" : "play ended");
}
BENCHMARK(PlayFrameBusiestLevelWithHud)->Apply(IterationsFromEnvironment);

}  // namespace
