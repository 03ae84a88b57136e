#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/RemoteConfigService.h"
#include "game/controller/BottleController.h"
#include "game/events/GameStateEvent.h"
#include "game/manager/FirebaseManager.h"
#include "game/manager/GameManager.h"
#include "game/session/GameSession.h"
#include "game/ui/CanvasManager.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright::Testing {

// The shipped gameplay scene on a fixed clock, with settings in memory and the save in a scratch
// folder, and a spy on the game-state channel. Steps read like the player's session.
class GameplayFixture {
  public:
    // `adjust` changes the set-up before the game starts (the live advert manager, the stand-ins).
    explicit GameplayFixture(int savedLevel = 0, const std::function<void(GameSession::Setup&)>& adjust = {})
        : session(Setup(dataFolder, savedLevel, adjust)), harness(session.GetHarness()) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        loaded = session.Loaded();
        if (!loaded)
            return;
        game = session.Game();
        bottle = session.Bottle();
        auto canvases = harness.GetWorld().FindComponents<CanvasManager>();
        canvas = canvases.empty() ? nullptr : canvases.front();
        states = harness.Cache().Load<GameStateEvent>("events/game_state").Value();
        states->AddListener(GameEventListener<GameState>::Of<&GameplayFixture::Record>(this));
    }
    ~GameplayFixture() {
        if (states)
            states->RemoveListener(GameEventListener<GameState>::Of<&GameplayFixture::Record>(this));
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(dataFolder);
    }
    static GameSession::Setup Setup(const std::filesystem::path& folder, int savedLevel,
                                    const std::function<void(GameSession::Setup&)>& adjust = {}) {
        std::filesystem::create_directories(folder);
        GameSession::Setup setup;
        setup.contentRoot = UPRIGHT_SOURCE_DIR "/content";
        setup.dataFolder = folder;
        setup.settingsInFolder = false;
        setup.startLevel = savedLevel;
        setup.offlineAds = true;
        if (adjust)
            adjust(setup);
        return setup;
    }

    MorvaneSdk::GameTool::SaveData::SaveManager& Save() {
        return *MorvaneSdk::GameTool::SaveData::SaveManager::Instance();
    }
    bool RunUntilState(GameState state, int maxFrames = 600) {
        return harness.RunUntil([&] { return game->GetGameState() == state; }, maxFrames);
    }
    // The level laid out and waiting for its first tap: the loading has closed, the map is there and
    // the start screen has moved the state on to Start.
    bool RunUntilStartScreen(int maxFrames = 600) {
        return canvas && harness.RunUntil(
                             [&] {
                                 return canvas->IsLoadFirstUI() && session.Map() &&
                                        game->GetGameState() == GameState::Start;
                             },
                             maxFrames);
    }
    // Until the remote configuration has answered, when there is one to fetch. Its source runs on a
    // worker thread, on the machine's time rather than the fixed clock's, and a loaded machine may
    // take long: frames are stepped a millisecond apart for up to ten seconds of real time. The
    // adverts start a frame after the answer and then keep to the fixed clock.
    bool RunUntilRemoteConfigured() {
        const FirebaseManager* remote = FirebaseManager::Instance();
        if (!remote || !harness.GetWorld().Service<engine::RemoteConfigService>().HasSource())
            return true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!remote->IsFirebaseInitCompleted()) {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            harness.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        harness.StepFrames(1);
        return true;
    }
    // What the start screen's tap does: Play, then the first jump.
    void StartPlaying() {
        game->ChangeGameState(GameState::Play);
        game->JumpStartBottle();
    }
    void Tap() {
        auto& input = harness.GetWorld().Service<engine::Input>();
        input.PressFinger(0, {360, 640});
        input.ReleaseFinger(0);
    }
    bool RunUntilLanded(int maxFrames = 300) {
        harness.StepFrames(5);  // leave the block first
        return harness.RunUntil([&] { return bottle->IsGround(); }, maxFrames);
    }
    // Stands at rest, as a player waits to see before tapping and as the level checker counts it:
    // the bottle moved less than 2 mm a frame for 3 frames in a row. A slower speed at one frame is
    // not enough: a bottle coming down onto its block stops for a moment at the top of its bounce.
    // The first 5 frames are under way: a bottle just put at a level's start is still too.
    bool RunUntilAtRest(int maxFrames = 600) {
        const engine::RigidBody* body = bottle->Owner().GetComponentInChildren<engine::RigidBody>(true);
        if (!body)
            return false;
        harness.StepFrames(5);
        engine::Vec3 last = body->Position();
        int still = 0;
        return harness.RunUntil(
            [&] {
                const engine::Vec3 now = body->Position();
                still = glm::length(now - last) < 0.002f ? still + 1 : 0;
                last = now;
                return still >= 3;
            },
            maxFrames);
    }
    void Record(GameState state) { announced.push_back(state); }
    // The screen of this type that is on show, if any.
    template <class Screen>
    Screen* Shown() {
        for (Screen* s : harness.GetWorld().FindComponents<Screen>())
            if (s->Owner().ActiveInHierarchy())
                return s;
        return nullptr;
    }

    const std::filesystem::path dataFolder =
        std::filesystem::temp_directory_path() / ("upright-flow-test-" + std::to_string(::getpid()));
    engine::MemoryLogSink log;
    GameSession session;
    engine::Harness& harness;
    bool loaded = false;
    GameManager* game = nullptr;
    BottleController* bottle = nullptr;
    CanvasManager* canvas = nullptr;
    std::shared_ptr<GameStateEvent> states;
    std::vector<GameState> announced;
};

}  // namespace Upright::Testing
