#include "app/WindowGame.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/ProcessClock.h"
#include "app/ScreenshotFile.h"
#include "engine/assets/Harness.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/MixerAudioBackend.h"
#include "engine/core/DrawnPoses.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/CameraView.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/controller/BottleController.h"
#include "game/events/GameState.h"
#include "game/events/GameStateEvent.h"
#include "game/manager/GameManager.h"
#include "game/ui/CanvasManager.h"

namespace Upright {
namespace {

constexpr double kFixedFrameTime = 1.0 / 60.0;

std::string Fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

}  // namespace

WindowGame::WindowGame(Options options, std::ostream& out, std::ostream& err)
    : _options(std::move(options)), _out(out), _err(err) {
    std::stable_sort(_options.screenshots.begin(), _options.screenshots.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    std::sort(_options.taps.begin(), _options.taps.end());
}

// The game goes first (its sound back end and its listeners), then the renderer while the window's
// context still exists, then the window.
WindowGame::~WindowGame() {
    if (_states)
        _states->RemoveListener(GameEventListener<GameState>::Of<&WindowGame::OnState>(this));
    _game.reset();
    _renderer.reset();
    _window.reset();
}

int WindowGame::Run() {
    if (!Open()) {
        _err << "upright: " << _error << std::endl;
        return 1;
    }
    LoadGame();
    _gameLoadedMs = ProcessClock::MillisecondsSinceLoad();
    if (!_error.empty()) {
        _err << "upright: " << _error << std::endl;
        return 1;
    }
    const glm::ivec2 size = _window->DrawableSize();
    _out << "Upright: " << size.x << "x" << size.y << " pixels, "
         << (FixedClock() ? "a fixed 60 fps clock" : "real time") << "; data in "
         << _game->DataFolder().string() << std::endl;
    _lastFrame = std::chrono::steady_clock::now();
    while (Frame()) {
    }
    if (_failed)
        return 1;
    if (_nextShot < _options.screenshots.size()) {
        _err << "upright: the window closed before frame " << _options.screenshots[_nextShot].frame
             << " was saved" << std::endl;
        return 1;
    }
    if (_options.benchFrames > 0)
        ReportBench();
    return 0;
}

bool WindowGame::Open() {
    _window = engine::Window::Open(_options.window, _error);
    if (!_window)
        return false;
    _windowOpenMs = ProcessClock::MillisecondsSinceLoad();
    _renderer = engine::GlRenderer::Create(_error);
    _rendererReadyMs = ProcessClock::MillisecondsSinceLoad();
    return _renderer != nullptr;
}

void WindowGame::InstallSound(engine::World& world) {
    std::string error;
    std::string note;
    std::unique_ptr<engine::MixerAudioBackend> backend = engine::MixerAudioBackend::Open(error, note);
    if (!backend) {
        engine::Log::Warning("Upright: no sound (" + error + "); the game plays silently");
        return;
    }
    if (!note.empty())
        engine::Log::Info("Upright: " + note);
    world.Service<engine::AudioSystem>().SetBackend(std::move(backend));
}

void WindowGame::LoadGame() {
    GameWorld::Setup setup = _options.game;
    setup.beforeLoad = [this](engine::World& world) { InstallSound(world); };
    setup.throughBoot = false;  // the window shows the boot
    setup.realTime = !FixedClock();
    _game = std::make_unique<GameWorld>(setup);
    if (!_game->Error().empty()) {
        _error = _game->Error();
        return;
    }
    auto states = _game->GetHarness().Cache().Fetch<GameStateEvent>("events/game_state");
    if (!states) {
        _error = "the gameplay scene has no game-state channel";
        return;
    }
    _states = states.Value();
    // Frames come at the display's rate and physics steps at its own: bodies are drawn between them.
    _game->GetHarness().GetWorld().Service<engine::DrawnPoses>().SetEnabled(true);
    _states->AddListener(GameEventListener<GameState>::Of<&WindowGame::OnState>(this));
}

void WindowGame::OnState(GameState state) {
    _out << "frame " << _frame << ": " << ToString(state) << std::endl;
    if (state != GameState::Start || _startScreenMs >= 0.0)
        return;
    for (const CanvasManager* canvas : _game->GetHarness().GetWorld().FindComponents<CanvasManager>())
        if (canvas->IsLoadFirstUI())
            _startScreenMs = ProcessClock::MillisecondsSinceLoad();
    // How long a player waits for the first level, the loading's minimum times included.
    if (_startScreenMs >= 0.0)
        _out << "Upright: start screen up " << Fixed(_startScreenMs, 1) << " ms after start" << std::endl;
}

// Frames are counted from the gameplay scene's first: the boot's frames before it (the loading
// screen) take no scripted tap or picture, so that a script means the same frames as in a headless
// attempt, which begins where the boot ends.
bool WindowGame::Frame() {
    engine::World& world = _game->GetHarness().GetWorld();
    const bool inGameplay = _game->Session().EnterDueGameplay();
    ++_stepped;
    if (inGameplay)
        ++_frame;
    _window->PumpEvents(world);
    if (_window->QuitRequested())
        return false;
    if (inGameplay)
        PlayScriptedTaps(world);
    else if (FixedClock() && _stepped > GameSession::kBootFrameLimit) {
        _err << "upright: the boot did not reach the gameplay scene in " << _stepped - 1 << " frames"
             << std::endl;
        _failed = true;
        return false;
    }
    if (inGameplay && _frame == 1)
        _gameplayMs = ProcessClock::MillisecondsSinceLoad();
    world.Step(NextDeltaTime());
    if (world.Service<engine::Input>().GetKeyDown(engine::Key::Escape))
        return false;
    if (!Draw(world)) {
        _failed = true;
        return false;
    }
    if (!FixedClock())
        WaitForFrameRate(world);
    return !Finished();
}

// False when a picture that was asked for could not be saved.
bool WindowGame::Draw(engine::World& world) {
    const glm::ivec2 size = _window->DrawableSize();
    if (size.x <= 0 || size.y <= 0)
        return true;  // minimised: nothing to draw into, the game plays on
    _renderer->Render(world, size.x, size.y);
    _maxDrawCalls = std::max(_maxDrawCalls, _renderer->LastStats().drawCalls);
    if (!TakeScreenshots(world))
        return false;
    _window->Present();
    if (++_presented == 1) {
        _firstFrameSinceLoadMs = ProcessClock::MillisecondsSinceLoad();
        _firstFrameSinceExecMs = ProcessClock::MillisecondsSinceExec().value_or(-1.0);
    }
    // The frame rate is the gameplay scene's: the boot's frames draw the loading screen alone.
    if (_frame == 1 && !_benchStarted) {
        _benchStarted = true;
        _benchStart = std::chrono::steady_clock::now();
        _benchCpuStartMs = ProcessClock::CpuMilliseconds();
    }
    return true;
}

// A scripted tap is what the headless session plays: a finger on the middle of the screen for one
// frame, which the UI's hit test gives to a screen or to the bottle.
void WindowGame::PlayScriptedTaps(engine::World& world) {
    const std::vector<uint64_t>& taps = _options.taps;
    for (; _nextTap < taps.size() && taps[_nextTap] <= _frame; ++_nextTap) {
        if (taps[_nextTap] != _frame)
            continue;
        const glm::ivec2 size = _window->DrawableSize();
        auto& input = world.Service<engine::Input>();
        input.PressFinger(0, engine::Vec2(size.x * 0.5f, size.y * 0.5f));
        input.ReleaseFinger(0);
    }
}

bool WindowGame::TakeScreenshots(engine::World& world) {
    const auto& shots = _options.screenshots;
    for (; _nextShot < shots.size() && shots[_nextShot].frame == _frame; ++_nextShot)
        if (!Capture(shots[_nextShot].file))
            return false;
    if (!world.Service<engine::Input>().GetKeyDown(engine::Key::F12))
        return true;
    std::error_code ec;
    std::filesystem::create_directories(_options.screenshotFolder, ec);
    if (ec) {
        // A picture the player asked for is not worth the game: say so and play on.
        _err << "upright: cannot make " << _options.screenshotFolder.string() << ": " << ec.message()
             << std::endl;
        return true;
    }
    Capture(ScreenshotFile(_options.screenshotFolder, std::chrono::system_clock::now()));
    return true;
}

// Where the frame shows the bottle, which is its position only on frames that meet a physics step.
engine::Vec3 WindowGame::ShownBottlePosition(engine::World& world) const {
    const BottleController* bottle = _game->Bottle();
    return bottle ? world.Service<engine::DrawnPoses>().Position(bottle->GetTransform()) : engine::Vec3(0.0f);
}

// Saves the frame just drawn and says where the bottle's centre is in it, in pixels from the top
// left, so that a reader of the picture can find the bottle.
bool WindowGame::Capture(const std::filesystem::path& file) {
    engine::World& world = _game->GetHarness().GetWorld();
    const glm::ivec2 size = _window->DrawableSize();
    std::string error;
    if (!engine::WritePng(file.string(), size.x, size.y, _renderer->ReadPixels(size.x, size.y), error)) {
        _err << "upright: " << error << std::endl;
        return false;
    }
    PrintUi(world, engine::Vec2(size));
    const engine::Vec3 bottle = ShownBottlePosition(world);
    const engine::CameraView view = engine::CameraView::From(
        engine::CameraView::MainCameraState(world), static_cast<float>(size.x) / static_cast<float>(size.y));
    bool inFront = false;
    const engine::Vec2 pixel = view.WorldToScreen(bottle, engine::Vec2(size), &inFront);
    _out << "screenshot frame " << _frame << ": " << file.string() << ", bottle at " << Fixed(pixel.x, 1)
         << " " << Fixed(size.y - pixel.y, 1) << " px from the top left"
         << (inFront ? "" : " (behind the camera)") << ", world " << Fixed(bottle.x, 3) << " "
         << Fixed(bottle.y, 3) << " " << Fixed(bottle.z, 3) << std::endl;
    return true;
}

// Where each button that a click reaches, and each text and slider on the screen is, so that a
// tester (or a test) can click the button and know what the picture shows; the picture's own line
// comes after them and ends the list.
// What lies wholly off the screen (a panel slid out) is left out: there is nothing there to click.
void WindowGame::PrintUi(engine::World& world, engine::Vec2 screen) {
    auto& ui = world.Service<engine::UiSystem>();
    auto onScreen = [&](const engine::SceneObject& object) -> std::optional<engine::UiRect> {
        const auto rect = ui.ScreenRect(object);
        if (!rect || rect->max.x <= 0.0f || rect->max.y <= 0.0f || rect->min.x >= screen.x ||
            rect->min.y >= screen.y)
            return std::nullopt;
        return rect;
    };
    // Left, top, width and height in pixels from the top left, as a picture is read.
    auto print = [&](const engine::UiRect& rect) {
        const engine::Vec2 size = rect.max - rect.min;
        _out << Fixed(rect.min.x, 0) << " " << Fixed(screen.y - rect.max.y, 0) << " " << Fixed(size.x, 0)
             << " " << Fixed(size.y, 0) << " px (left, top, width, height)" << std::endl;
    };
    // A button covered by another screen (an advert's card) is not listed: a click there reaches
    // what covers it.
    for (const engine::Button* button : world.FindComponents<engine::Button>())
        if (button->IsLive())
            if (const auto rect = onScreen(button->Owner());
                rect && ui.Reaches(button->Owner(), rect->Center())) {
                _out << "  button " << button->Owner().Name() << ": ";
                print(*rect);
            }
    for (const engine::Text* text : world.FindComponents<engine::Text>())
        if (text->IsLive() && !text->GetText().empty())
            if (const auto rect = onScreen(text->Owner())) {
                _out << "  text " << text->Owner().Name() << " \"" << text->GetText() << "\": ";
                print(*rect);
            }
    for (const engine::Slider* slider : world.FindComponents<engine::Slider>())
        if (slider->IsLive())
            if (const auto rect = onScreen(slider->Owner())) {
                _out << "  slider " << slider->Owner().Name() << " " << Fixed(slider->NormalizedValue(), 3)
                     << ": ";
                print(*rect);
            }
}

double WindowGame::NextDeltaTime() {
    const auto now = std::chrono::steady_clock::now();
    const double real = std::chrono::duration<double>(now - _lastFrame).count();
    _lastFrame = now;
    // The first frame of the boot and of the gameplay scene follow a load, not a frame.
    if (FixedClock() || _stepped == 1 || _frame == 1)
        return kFixedFrameTime;
    return real;
}

void WindowGame::WaitForFrameRate(engine::World& world) {
    const int fps = world.GetTime().TargetFrameRate();
    if (fps <= 0)
        return;
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(_lastFrame + period);
}

bool WindowGame::Finished() const {
    if (_frame == 0)
        return false;  // still booting
    if (!_options.screenshots.empty() && _nextShot >= _options.screenshots.size())
        return true;
    if (_options.benchFrames > 0 && _frame >= _options.benchFrames)
        return true;
    return _options.maxFrames > 0 && _frame >= _options.maxFrames;
}

// The gameplay frames after its first, which also pays for the first uploads of its meshes.
void WindowGame::ReportBench() {
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _benchStart).count();
    const double cpuMs = ProcessClock::CpuMilliseconds() - _benchCpuStartMs;
    const double frames = static_cast<double>(_frame > 1 ? _frame - 1 : 1);
    const glm::ivec2 size = _window->DrawableSize();
    const engine::RenderStats& stats = _renderer->LastStats();
    _out << "bench: level " << _options.level
         << (_options.game.mapKey.empty() ? std::string() : " (map " + _options.game.mapKey + ")") << ", "
         << size.x << "x" << size.y << ", " << _frame << " frames\n"
         << "bench: " << Fixed(frames * 1000.0 / wallMs, 1) << " fps, " << Fixed(wallMs / frames, 2)
         << " ms per frame, CPU " << Fixed(cpuMs / frames, 2) << " ms per frame (every thread)\n"
         << "bench: draw calls " << stats.drawCalls << " in the last frame (at most " << _maxDrawCalls
         << "), triangles " << stats.triangles << "\n"
         << "bench: first frame presented " << Fixed(_firstFrameSinceLoadMs, 1) << " ms after start";
    if (_firstFrameSinceExecMs >= 0.0)
        _out << " (" << Fixed(_firstFrameSinceExecMs, 0) << " ms after exec, to 10 ms)";
    _out << ": window and context by " << Fixed(_windowOpenMs, 1) << " ms, renderer by "
         << Fixed(_rendererReadyMs, 1) << " ms, launch scene loaded by " << Fixed(_gameLoadedMs, 1) << " ms";
    _out << "\nbench: the boot activated the gameplay scene " << Fixed(_gameplayMs, 1)
         << " ms after start, start screen up " << Fixed(_startScreenMs, 1) << " ms after start";
    _out << "\nbench: peak resident memory " << Fixed(ProcessClock::PeakResidentMegabytes(), 1) << " MiB"
         << std::endl;
}

}  // namespace Upright
