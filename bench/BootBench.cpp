#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/FixedIterations.h"
#include "engine/assets/Harness.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/manager/GameManager.h"
#include "game/session/GameSession.h"
#include "game/ui/CanvasManager.h"

namespace {

namespace fs = std::filesystem;
using Upright::GameState;

// From nothing to the first frame of play, headless on the fixed 60 fps clock, as a scripted run
// starts: the content read, the launch scene and its boot (the services' stand-ins answering at
// once, so the loading bar's minimum times are what the boot waits for), the gameplay scene, the
// start screen's tap, and the frame that enters Play. The simulated seconds and frames it took are
// reported beside the wall time.
void BootToFirstFrameOfPlay(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const fs::path data = fs::temp_directory_path() / ("upright-bench-boot-" + std::to_string(::getpid()));
    double simulated = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        fs::create_directories(data);
        Upright::GameSession::Setup setup;
        setup.contentRoot = UPRIGHT_SOURCE_DIR "/content";
        setup.dataFolder = data;
        setup.settingsInFolder = false;
        state.ResumeTiming();

        Upright::GameSession session(setup);
        engine::Harness& harness = session.GetHarness();
        auto canvases = harness.GetWorld().FindComponents<Upright::CanvasManager>();
        Upright::GameManager* game = session.Game();
        if (!game || canvases.empty()) {
            state.SkipWithError(session.Error().empty() ? "no gameplay scene" : session.Error().c_str());
            break;
        }
        const bool up = harness.RunUntil(
            [&] { return canvases.front()->IsLoadFirstUI() && game->GetGameState() == GameState::Start; },
            1200);
        auto& input = harness.GetWorld().Service<engine::Input>();
        input.PressFinger(0, {360, 640});
        input.ReleaseFinger(0);
        if (!up || !harness.RunUntil([&] { return game->GetGameState() == GameState::Play; }, 10)) {
            state.SkipWithError("the start screen's tap did not begin play");
            break;
        }

        state.PauseTiming();
        simulated += harness.GetWorld().GetTime().GameTime();
        frames += static_cast<double>(harness.GetWorld().GetTime().FrameCount());
        state.ResumeTiming();
    }
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    fs::remove_all(data);
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BootToFirstFrameOfPlay)->Apply(IterationsFromEnvironment)->Unit(benchmark::kMillisecond);

}  // namespace
