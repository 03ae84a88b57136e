#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/HeadlessSession.h"
#include "bench/FixedIterations.h"
#include "engine/assets/Harness.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/controller/BottleController.h"
#include "game/manager/GameManager.h"
#include "game/session/GameSession.h"

namespace {

namespace fs = std::filesystem;
using Upright::GameState;

// A copy of the shipped content whose first level is a row of blocks over a floor, `objects` in all
// (60 is the size of a long level). The last block is the level's end but no finish, so play never
// stops.
fs::path LongLevelContent(int objects) {
    static std::map<int, fs::path> made;
    if (auto it = made.find(objects); it != made.end())
        return it->second;
    const fs::path copy = fs::temp_directory_path() / ("upright-bench-content-" + std::to_string(::getpid()) +
                                                       "-" + std::to_string(objects));
    fs::remove_all(copy);
    fs::copy(UPRIGHT_SOURCE_DIR "/content", copy, fs::copy_options::recursive);
    nlohmann::json elements = nlohmann::json::array();
    const int blocks = objects - 1;
    for (int i = 0; i < blocks; ++i) {
        const bool last = i == blocks - 1;
        const std::string id = last ? "end" : "b" + std::to_string(i);
        elements.push_back(
            {{"id", id},
             {"name", id},
             {"position", {3.0 * i, 0.0, 0.0}},
             {"components",
              {{{"type", "BoxCollider"}, {"fields", {{"size", {1.5, 1.0, 1.6}}}}},
               {{"type", "BoxObject"}, {"fields", {{"_mainObjCenterPoint", {{"ref", id}}}}}}}}});
    }
    const double rowLength = 3.0 * (blocks - 1);
    nlohmann::json level = {
        {"version", 1},
        {"root",
         {{"name", "Long"},
          {"components",
           {{{"type", "MapController"},
             {"fields",
              {{"_mapElements", {{"ref", "elements"}}},
               {"_endTag", "Finish"},
               {"_endObject", {{"ref", "end"}}}}}}}},
          {"children",
           {{{"id", "elements"}, {"name", "Elements"}, {"children", elements}},
            {{"name", "Floor"},
             {"tag", "Plane"},
             {"position", {rowLength / 2, -4.0, 0.0}},
             {"components",
              {{{"type", "BoxCollider"}, {"fields", {{"size", {rowLength + 66, 1.0, 20.0}}}}}}}}}}}}};
    std::ofstream(copy / "levels" / "level_00.json") << level.dump();
    made.emplace(objects, copy);
    return copy;
}

// The gameplay scene loaded (and, unless asked not to, its first map laid out), on a fixed 60 fps clock.
struct Session {
    explicit Session(const fs::path& content, bool waitForReady = true)
        : session(Setup(content, data)), harness(session.GetHarness()) {
        game = session.Game();
        bottle = session.Bottle();
        if (waitForReady)
            harness.RunUntil([&] { return game->GetGameState() == GameState::Ready; }, 120);
    }
    ~Session() {
        fs::remove_all(data);
        engine::Log::SetConsoleEnabled(true);
    }
    static Upright::GameSession::Setup Setup(const fs::path& content, const fs::path& data) {
        engine::Log::SetConsoleEnabled(false);
        fs::create_directories(data);
        Upright::GameSession::Setup setup;
        setup.contentRoot = content;
        setup.dataFolder = data;
        setup.settingsInFolder = false;
        return setup;
    }
    const fs::path data = fs::temp_directory_path() / ("upright-bench-data-" + std::to_string(::getpid()));
    Upright::GameSession session;
    engine::Harness& harness;
    Upright::GameManager* game = nullptr;
    Upright::BottleController* bottle = nullptr;
};

// Not inlined, so that callgrind can count one frame (bench/README.md).
[[gnu::noinline]] void PlayFrame(Session& s) {
    if (s.game->GetGameState() != GameState::Play)
        s.game->Revived();
    if (s.bottle->IsGround() && s.bottle->GetTransform().Position().x > 170.0f) {
        s.bottle->ResetBottle({0.0f, 1.5f, 0.0f});
        s.bottle->FrezeeRigibodyBottle(false);
    } else if (s.bottle->IsGround() && !s.bottle->IsCheckJump()) {
        auto& input = s.harness.GetWorld().Service<engine::Input>();
        input.PressFinger(0, {360, 640});
        input.ReleaseFinger(0);
    }
    s.harness.StepFrames(1);
}

// One frame during Play on a level of N objects: the bottle hops from block to block, tapped each
// time it lands, so every frame has logic, tweens, physics, contacts and landing probes. Past the
// 58th block it is put back on the first, so that what moves is the same at every N: the difference
// between two N is what the blocks that sit still cost.
void PlayFrameLongLevel(benchmark::State& state) {
    Session s(LongLevelContent(static_cast<int>(state.range(0))));
    s.game->ChangeGameState(GameState::Start);
    s.harness.StepFrames(30);
    s.game->ChangeGameState(GameState::Play);
    for (auto _ : state)
        PlayFrame(s);
}
BENCHMARK(PlayFrameLongLevel)->Apply(IterationsFromEnvironment)->Arg(60)->Arg(240)->Arg(480);

// Taps well after each touchdown: a tap in the very step the bottle touches down is undone by the
// landing, as the bottle's rules say. Not inlined, so that callgrind can count one attempt.
[[gnu::noinline]] Upright::HeadlessSession::Outcome PlayWinningAttempt(Upright::HeadlessSession& session) {
    return session.Play({40, 120}, 600);
}

// Whole winning attempts of the first shipped level, in simulated seconds per wall second: a retry in
// the running game (the curtain, Ready, Start, two jumps, Win). The first attempt, which also loads
// the map, the screens and the sounds, is left out.
void FullAttemptSimulationSpeed(benchmark::State& state) {
    Session s(UPRIGHT_SOURCE_DIR "/content", false);
    std::ostringstream out;
    Upright::HeadlessSession session(s.harness, out);
    if (session.Play({151, 231}, 600) != Upright::HeadlessSession::Outcome::Win)  // after the loading
        state.SkipWithError("no win");
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        s.game->LoadNewLevel();
        s.harness.RunUntil([&] { return s.game->GetGameState() == GameState::Ready; }, 120);
        const double before = s.harness.GetWorld().GetTime().GameTime();
        state.ResumeTiming();
        if (PlayWinningAttempt(session) != Upright::HeadlessSession::Outcome::Win) {
            state.SkipWithError("no win");
            break;
        }
        state.PauseTiming();
        simulated += s.harness.GetWorld().GetTime().GameTime() - before;
        state.ResumeTiming();
    }
    // Simulated seconds per attempt; divided by the time per attempt it gives the simulation speed.
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(FullAttemptSimulationSpeed)->Apply(IterationsFromEnvironment)->Unit(benchmark::kMillisecond);

}  // namespace
