#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Harness.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

// The key of the biggest level file shipped: the one that takes longest to read and build.
std::string LargestLevelKey() {
    std::string key;
    std::uintmax_t largest = 0;
    for (const auto& entry : fs::directory_iterator(UPRIGHT_SOURCE_DIR "/content/levels")) {
        if (entry.path().extension() != ".json" || entry.file_size() <= largest) continue;
        largest = entry.file_size();
        key = "levels/" + entry.path().stem().string();
    }
    return key;
}

// Reading the largest level from disk (nothing cached) and building an instance of it.
void LoadAndInstantiateLargestLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::string key = LargestLevelKey();
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<engine::Harness>(UPRIGHT_SOURCE_DIR "/content");
        Upright::RegisterGameTypes(harness->Registry());
        const size_t before = harness->GetWorld().ObjectCount();
        state.ResumeTiming();
        auto prefab = harness->Cache().Fetch<engine::Prefab>(key);
        if (!prefab || !harness->Assets().Instantiate(*prefab.Value())) {
            state.SkipWithError(("cannot load " + key).c_str());
            break;
        }
        state.PauseTiming();
        objects = harness->GetWorld().ObjectCount() - before;
        harness.reset();
        state.ResumeTiming();
    }
    state.SetLabel(key);
    state.counters["objects"] = static_cast<double>(objects);
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(LoadAndInstantiateLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
