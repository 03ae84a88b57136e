#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/FixedIterations.h"
#include "engine/assets/Harness.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

// How many objects building the level adds to a fresh world (its own and its prefab instances').
size_t ObjectsOf(const std::string& key) {
    engine::Harness harness(UPRIGHT_SOURCE_DIR "/content");
    Upright::RegisterGameTypes(harness.Registry());
    const size_t before = harness.GetWorld().ObjectCount();
    auto prefab = harness.Cache().Fetch<engine::Prefab>(key);
    if (!prefab || !harness.Assets().Instantiate(*prefab.Value()))
        return 0;
    return harness.GetWorld().ObjectCount() - before;
}

// The key of the shipped level that builds the most objects: the one that takes longest to build
// (a file's size says little, prefab instances are one line each).
std::string BusiestLevelKey() {
    std::string key;
    size_t most = 0;
    for (const auto& entry : fs::directory_iterator(UPRIGHT_SOURCE_DIR "/content/levels")) {
        if (entry.path().extension() != ".json")
            continue;
        const std::string candidate = "levels/" + entry.path().stem().string();
        const size_t objects = ObjectsOf(candidate);
        if (objects > most || (objects == most && candidate < key)) {
            most = objects;
            key = candidate;
        }
    }
    return key;
}

// Not inlined, so that callgrind can count one load (bench/README.md).
[[gnu::noinline]] bool LoadAndInstantiate(engine::Harness& harness, const std::string& key) {
    auto prefab = harness.Cache().Fetch<engine::Prefab>(key);
    return prefab && harness.Assets().Instantiate(*prefab.Value());
}

// Reading the busiest level from disk (nothing cached) and building an instance of it.
void LoadAndInstantiateBusiestLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::string key = BusiestLevelKey();
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<engine::Harness>(UPRIGHT_SOURCE_DIR "/content");
        Upright::RegisterGameTypes(harness->Registry());
        const size_t before = harness->GetWorld().ObjectCount();
        state.ResumeTiming();
        if (!LoadAndInstantiate(*harness, key)) {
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
BENCHMARK(LoadAndInstantiateBusiestLevel)->Apply(IterationsFromEnvironment)->Unit(benchmark::kMicrosecond);

}  // namespace
