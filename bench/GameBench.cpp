#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/HeadlessSession.h"
#include "engine/assets/Harness.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/controller/BottleController.h"
#include "game/manager/GameManager.h"
#include "game/session/GameSession.h"

namespace {

namespace fs = std::filesystem;
using Upright::GameState;

// A copy of the shipped content whose first level is a row of 59 blocks over a floor: 60 objects, the
// size of a long level. The last block is the level's end but no finish, so play never stops.
fs::path LongLevelContent() {
    static const fs::path root = [] {
        const fs::path copy =
            fs::temp_directory_path() / ("upright-bench-content-" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::copy(UPRIGHT_SOURCE_DIR "/content", copy, fs::copy_options::recursive);
        nlohmann::json elements = nlohmann::json::array();
        constexpr int kBlocks = 59;
        for (int i = 0; i < kBlocks; ++i) {
            const bool last = i == kBlocks - 1;
            const std::string id = last ? "end" : "b" + std::to_string(i);
            elements.push_back(
                {{"id", id},
                 {"name", id},
                 {"position", {3.0 * i, 0.0, 0.0}},
                 {"components",
                  {{{"type", "BoxCollider"}, {"fields", {{"size", {1.5, 1.0, 1.6}}}}},
                   {{"type", "BoxObject"}, {"fields", {{"_mainObjCenterPoint", {{"ref", id}}}}}}}}});
        }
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
                 {"position", {87.0, -4.0, 0.0}},
                 {"components",
                  {{{"type", "BoxCollider"}, {"fields", {{"size", {240.0, 1.0, 20.0}}}}}}}}}}}}};
        std::ofstream(copy / "levels" / "level_00.json") << level.dump();
        return copy;
    }();
    return root;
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

// One frame during Play on a 60-object level: the bottle hops from block to block, tapped each time
// it lands, so every frame has logic, tweens, physics, contacts and landing probes. At the end of the
// row it is put back on the first block.
void PlayFrameLongLevel(benchmark::State& state) {
    Session s(LongLevelContent());
    s.game->ChangeGameState(GameState::Start);
    s.harness.StepFrames(30);
    s.game->ChangeGameState(GameState::Play);
    auto& input = s.harness.GetWorld().Service<engine::Input>();
    for (auto _ : state) {
        if (s.game->GetGameState() != GameState::Play)
            s.game->Revived();
        if (s.bottle->IsGround() && s.bottle->GetTransform().Position().x > 170.0f) {
            s.bottle->ResetBottle({0.0f, 1.5f, 0.0f});
            s.bottle->FrezeeRigibodyBottle(false);
        } else if (s.bottle->IsGround() && !s.bottle->IsCheckJump()) {
            input.PressFinger(0, {360, 640});
            input.ReleaseFinger(0);
        }
        s.harness.StepFrames(1);
    }
}
BENCHMARK(PlayFrameLongLevel);

// Whole winning attempts of the first shipped level, in simulated seconds per wall second: a retry in
// the running game (the curtain, Ready, Start, two jumps, Win). The first attempt, which also loads
// the map, the screens and the sounds, is left out.
void FullAttemptSimulationSpeed(benchmark::State& state) {
    Session s(UPRIGHT_SOURCE_DIR "/content", false);
    std::ostringstream out;
    Upright::HeadlessSession session(s.harness, out);
    if (session.Play({30, 110}, 600) != Upright::HeadlessSession::Outcome::Win)
        state.SkipWithError("no win");
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        s.game->LoadNewLevel();
        s.harness.RunUntil([&] { return s.game->GetGameState() == GameState::Ready; }, 120);
        const double before = s.harness.GetWorld().GetTime().GameTime();
        state.ResumeTiming();
        // Taps well after each touchdown: a tap in the very step the bottle touches down is undone by
        // the landing, as the bottle's rules say.
        if (session.Play({40, 120}, 600) != Upright::HeadlessSession::Outcome::Win) {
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
BENCHMARK(FullAttemptSimulationSpeed)->Unit(benchmark::kMillisecond);

}  // namespace
