#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameWorld.h"
#include "engine/core/Math.h"
#include "engine/render/gl/Window.h"
#include "game/events/GameState.h"

namespace engine {
class GlRenderer;
class World;
}  // namespace engine

namespace Upright {

class GameStateEvent;

// The game in a window: the frame loop of a player's session. Each frame handles the window's
// events, steps the world, draws it at the drawable size and presents it. A player's session runs on
// real time and at the game's target frame rate; pictures and the benchmark run on a fixed 60 fps
// clock, so that the same options draw the same frames. Escape or closing the window quits; F12
// saves a picture in the screenshot folder. Clicks reach the screens and the bottle through the
// input module: the UI's hit test gives a click on a screen to its buttons and any other to the
// bottle.
class WindowGame {
  public:
    struct Options {
        engine::WindowOptions window;
        GameWorld::Setup game;
        // Saved on their frames; the run ends after the last one.
        std::vector<CommandLine::Screenshot> screenshots;
        // Scripted taps on these frames (counted from 1), as a headless attempt plays them.
        std::vector<uint64_t> taps;
        // Frames to draw as fast as they go before printing the benchmark figures; 0 for none.
        uint64_t benchFrames = 0;
        // Quit after this many frames; 0 to run until the player quits.
        uint64_t maxFrames = 0;
        // Where F12 puts its pictures (made when the first one is taken).
        std::filesystem::path screenshotFolder;
        int level = 0;  // named in the benchmark's figures
    };

    WindowGame(Options options, std::ostream& out, std::ostream& err);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Opens the window, the renderer, the sound and the game, and plays until the end; returns the
    // process's exit code (0 when it ended as asked).
    int Run();

  private:
    // Scripted taps land on their frames only if every frame is as long as the headless run's.
    bool FixedClock() const {
        return !_options.screenshots.empty() || _options.benchFrames > 0 || !_options.taps.empty();
    }
    bool Open();
    void InstallSound(engine::World& world);
    void LoadGame();
    bool Frame();
    bool Draw(engine::World& world);
    void PlayScriptedTaps(engine::World& world);
    bool Capture(const std::filesystem::path& file);
    engine::Vec3 ShownBottlePosition(engine::World& world) const;
    void PrintUi(engine::World& world, engine::Vec2 screen);
    void OnState(GameState state);
    bool TakeScreenshots(engine::World& world);
    double NextDeltaTime();
    void WaitForFrameRate(engine::World& world);
    bool Finished() const;
    void ReportBench();

    Options _options;
    std::ostream& _out;
    std::ostream& _err;
    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<engine::GlRenderer> _renderer;
    std::unique_ptr<GameWorld> _game;
    std::shared_ptr<GameStateEvent> _states;
    std::string _error;
    uint64_t _stepped = 0;  // every frame, the boot's too
    uint64_t _frame = 0;    // the gameplay scene's frames
    uint64_t _presented = 0;
    size_t _nextTap = 0;
    size_t _nextShot = 0;
    bool _failed = false;
    std::chrono::steady_clock::time_point _lastFrame;
    // The benchmark's readings from the end of the first presented frame.
    double _windowOpenMs = 0.0;
    double _rendererReadyMs = 0.0;
    double _gameLoadedMs = 0.0;
    double _firstFrameSinceLoadMs = 0.0;
    double _firstFrameSinceExecMs = -1.0;
    double _gameplayMs = -1.0;
    double _startScreenMs = -1.0;
    bool _benchStarted = false;
    std::chrono::steady_clock::time_point _benchStart;
    double _benchCpuStartMs = 0.0;
    int _maxDrawCalls = 0;
};

}  // namespace Upright
