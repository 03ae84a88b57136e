/*
 * Times three pieces of engine work with Google Benchmark: stepping a world full of behaviour tree
 * runners, building a navigation mesh, and a spawn and return through a pool. Each benchmark makes
 * its own world or harness before its state loop, so loading and set-up stay out of the measured
 * time. The two that read shipped content turn the console log off first, and a failed set-up ends
 * them through SkipWithError before the loop is entered.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/GameTypes.h"
#include "sdk/behaviour_tree/BehaviourTree.h"
#include "sdk/behaviour_tree/BehaviourTreeRunner.h"
#include "sdk/behaviour_tree/Inverter.h"
#include "sdk/behaviour_tree/RandomPosition.h"
#include "sdk/behaviour_tree/Repeat.h"
#include "sdk/behaviour_tree/Selector.h"
#include "sdk/behaviour_tree/Sequencer.h"
#include "sdk/behaviour_tree/Wait.h"
#include "sdk/core/PoolManager.h"

namespace {

namespace fs = std::filesystem;
namespace bt = MorvaneSdk::GameTool::BehaviourTree;

// Root > Repeat > Sequencer [RandomPosition, Selector [Inverter > Wait, Wait]]: a wanderer's shape.
std::shared_ptr<bt::BehaviourTree> SmallTree() {
    auto tree = std::make_shared<bt::BehaviourTree>();
    auto& repeat = tree->CreateNode<bt::Repeat>();
    auto& steps = tree->CreateNode<bt::Sequencer>();
    auto& pick = tree->CreateNode<bt::RandomPosition>();
    auto& choose = tree->CreateNode<bt::Selector>();
    auto& invert = tree->CreateNode<bt::Inverter>();
    auto& shortWait = tree->CreateNode<bt::Wait>();
    auto& longWait = tree->CreateNode<bt::Wait>();
    shortWait.duration = 0.2f;
    longWait.duration = 0.5f;
    // The links are plain addresses of the nodes CreateNode returned by reference, so those nodes
    // have to stay in place for as long as the tree is in use.
    tree->rootNode->child = &repeat;
    repeat.child = &steps;
    steps.children = {&pick, &choose};
    choose.children = {&invert, &longWait};
    invert.child = &shortWait;
    return tree;
}

// One frame of a world whose 1,000 objects each run their own copy of a small tree.
void TickThousandTreeRunners(benchmark::State& state) {
    engine::World world;
    std::shared_ptr<bt::BehaviourTree> tree = SmallTree();
    // All runners are handed the same shared_ptr, so the tree is built once however many objects
    // there are.
    for (int i = 0; i < 1000; ++i)
        world.CreateObject("Runner").AddComponent<bt::BehaviourTreeRunner>().tree = tree;
    // One step ahead of the loop keeps whatever the runners do only in their first frame out of
    // the measurement.
    world.Step(1.0 / 60);
    for (auto _ : state)
        world.Step(1.0 / 60);
}
BENCHMARK(TickThousandTreeRunners)->Unit(benchmark::kMicrosecond);

// The level whose blocks reach furthest along x: the longest walk.
std::string LongestLevelKey() {
    std::string key;
    // Starts below the smallest possible reach, which is 0, so that even a level with no positive
    // x is chosen over none. The key stays empty only when the folder has no .json file, and on a
    // tie the level met first is kept.
    double longest = -1;
    for (const auto& entry : fs::directory_iterator(UPRIGHT_SOURCE_DIR "/content/levels")) {
        if (entry.path().extension() != ".json")
            continue;
        double reach = 0;
        // A std::function, because a lambda cannot call itself by name. It compares each x as the
        // file writes it, without adding the parent's: a parent at 10 with a child at 5 gives a
        // reach of 10.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
            if (auto p = object.find("position"); p != object.end() && p->is_array() && !p->empty())
                reach = std::max(reach, (*p)[0].get<double>());
            if (auto children = object.find("children"); children != object.end())
                for (const auto& child : *children)
                    walk(child);
        };
        // The parsed document is a temporary that lives until walk returns. Indexing it with a
        // missing "root" yields a null value, in which find meets nothing, so such a file counts
        // with reach 0; malformed JSON throws.
        walk(nlohmann::json::parse(std::ifstream(entry.path()))["root"]);
        if (reach > longest) {
            longest = reach;
            key = "levels/" + entry.path().stem().string();
        }
    }
    return key;
}

// Building the navigation mesh of the longest level from its static colliders (floor included).
void BuildNavMeshOfLongestLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::string key = LongestLevelKey();
    engine::Harness harness(UPRIGHT_SOURCE_DIR "/content");
    // Has to precede the fetch, since reading a prefab looks its types up in the registry.
    Upright::RegisterGameTypes(harness.Registry());
    auto prefab = harness.Cache().Fetch<engine::Prefab>(key);
    engine::SceneObject* level = prefab ? harness.Assets().Instantiate(*prefab.Value()) : nullptr;
    if (!level) {
        state.SkipWithError(("cannot load " + key).c_str());
        return;
    }
    engine::NavMeshSurface& surface = level->AddComponent<engine::NavMeshSurface>();
    int polygons = 0;
    for (auto _ : state) {
        // A fresh geometry each round, so that no round adds to the last one's. The time covers
        // gathering the geometry, building the mesh and freeing both.
        engine::NavMeshGeometry geometry;
        surface.AppendGeometry(geometry);
        std::string error;
        std::unique_ptr<engine::NavMesh> mesh = engine::NavMesh::Build(geometry, surface.Settings(), error);
        if (!mesh) {
            state.SkipWithError(error.c_str());
            break;
        }
        polygons = mesh->PolygonCount();
    }
    state.SetLabel(key);
    state.counters["polygons"] = polygons;
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BuildNavMeshOfLongestLevel)->Unit(benchmark::kMillisecond);

// One spawn and one return through the pool service, of a shipped object prefab.
void PoolSpawnAndReturn(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Harness harness(UPRIGHT_SOURCE_DIR "/content");
    Upright::RegisterGameTypes(harness.Registry());
    auto& manager = harness.GetWorld().CreateObject("Pools").AddComponent<MorvaneSdk::Core::PoolManager>();
    const engine::AssetReference book("prefabs/objects/book");
    manager._listPoolItem = {MorvaneSdk::Core::PoolIten{book, 4}};
    // Gives the pool frames to load in; the loop may only start once its load reports completion.
    harness.StepFrames(2);
    if (!manager.IsLoadAssetCompleted->IsCcompleted) {
        state.SkipWithError("the pool did not load");
        return;
    }
    for (auto _ : state) {
        // Each item goes back before the next spawn, so at most one is out at a time.
        engine::SceneObject* item = manager.Spawn(book);
        manager.ReturnToPool(item);
    }
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(PoolSpawnAndReturn);

}  // namespace
