#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/FixedIterations.h"
#include "engine/assets/Harness.h"
#include "engine/core/Log.h"
#include "game/data/SkinDatabase.h"
#include "game/session/GameSession.h"
#include "game/ui/ItemIcons.h"

namespace {

namespace fs = std::filesystem;

// Every icon of the shop drawn from the shipped bottle's skins and trails: the work the shop does
// once, when the gameplay scene creates it. Not inlined, so that callgrind can count one drawing.
[[gnu::noinline]] size_t PaintShopIcons(const Upright::BottleController& bottle, const Upright::SkinDatabase& database) {
    return Upright::ItemIcons::Paint(bottle, database)->Pixels().size();
}

void PaintEveryShopIcon(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const fs::path data = fs::temp_directory_path() / ("upright-bench-shop-" + std::to_string(::getpid()));
    fs::create_directories(data);
    {
        Upright::GameSession::Setup setup;
        setup.contentRoot = UPRIGHT_SOURCE_DIR "/content";
        setup.dataFolder = data;
        setup.settingsInFolder = false;
        Upright::GameSession session(setup);
        engine::Harness& harness = session.GetHarness();
        const auto database = harness.Cache().Load<Upright::SkinDatabase>("databases/skins").Value();
        const Upright::BottleController* bottle = session.Bottle();
        if (!database || !bottle) {
            state.SkipWithError("the shipped gameplay scene has no bottle or skin database");
        } else {
            for (auto _ : state)
                benchmark::DoNotOptimize(PaintShopIcons(*bottle, *database));
        }
    }
    fs::remove_all(data);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace

BENCHMARK(PaintEveryShopIcon)->Apply(IterationsFromEnvironment)->Unit(benchmark::kMillisecond);
