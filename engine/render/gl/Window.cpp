/*
 * Opens the SDL window with its GL context and turns SDL events into calls on the world's Input.
 * Open tries the wanted profile through CreateWindowAndContext, may fall back to ES, and leaves
 * the clean-up after a failure to the destructor. Once per frame PumpEvents drains the queue into
 * HandleEvent, which hands each event to the mouse, touch, key or window handler. These share
 * _mouseDown, _touches and _paused, so that presses and releases, and pause and resume, reach the
 * world in matching pairs.
 */
#include "engine/render/gl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// Both Enter keys map to Return. A key without a mapping gives nullopt, and HandleKey then drops
// the event.
std::optional<Key> KeyFor(SDL_Keycode code) {
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_F12:
            return Key::F12;
        default:
            return std::nullopt;
    }
}

// These attributes must be set before SDL_CreateWindow, which picks the window's pixel format from
// them. The reset keeps a second attempt from inheriting values of the first.
void RequestContext(bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Multisampling stays off: on a software rasteriser it costs more than the frame budget allows.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // Each input must arrive once: no mouse events made from touches, no touches made from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL counts these starts, so each successful one needs its own quit, which the destructor
    // makes when _videoStarted is set.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. From here on every early return
    // destroys the window object, and its destructor undoes as much as was set up.
    std::unique_ptr<Window> window(new Window());
    window->_videoStarted = true;
    std::string firstError;
    if (!window->CreateWindowAndContext(options, options.openGlEs, firstError)) {
        std::string secondError;
        // ES is tried only after a refused core context; when ES was asked for, there is no second
        // attempt. If both fail, the error holds both messages, joined by "; ".
        if (options.openGlEs || !window->CreateWindowAndContext(options, true, secondError)) {
            error = firstError + (secondError.empty() ? "" : "; " + secondError);
            return nullptr;
        }
    }
    // A refused swap interval (some X servers refuse any) only means the default one stays.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return window;
}

namespace {

// A window larger than the screen it opens on would be cut off (a portrait 1280 on a 1080 desktop):
// it shrinks to the usable area, keeping its shape. Off-screen drawing has no screen to fit.
glm::ivec2 FitToDisplay(int width, int height) {
    // The driver's name may be null, so it is tested before the string is built. A failed query or
    // an empty area leaves the size as asked.
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_Rect usable{};
    if ((driver && std::string(driver) == "offscreen") || SDL_GetDisplayUsableBounds(0, &usable) != 0 ||
        usable.w <= 0 || usable.h <= 0)
        return {width, height};
    // With 720 x 1280 on a usable area of 1920 x 1040 the ratios are 2.67 and 0.8125, so the
    // window becomes 585 x 1040. The 1.0 in the list prevents enlarging. Both sizes must be above
    // zero here; the caller clamps them to at least 1.
    const double scale =
        std::min({1.0, static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height});
    return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

}  // namespace

bool Window::CreateWindowAndContext(const WindowOptions& options, bool es, std::string& error) {
    RequestContext(es);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Desktop fullscreen takes the display's own size, so only a normal window needs fitting.
    const glm::ivec2 size = options.fullscreen
                                ? glm::ivec2(std::max(options.width, 1), std::max(options.height, 1))
                                : FitToDisplay(std::max(options.width, 1), std::max(options.height, 1));
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, flags);
    if (!_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        // The message is read before the clean-up, whose own SDL calls could replace it.
        error =
            std::string(es ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError();
        // Without this the fallback attempt would overwrite _window and leak the first window.
        DestroyWindowAndContext();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    using GetStringFn = const unsigned char* (*)(unsigned int);
    // The function is looked up at run time, which needs the context to be current. The text is
    // copied into _version, and stays empty if the lookup or the call gives null.
    auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* version = getString ? getString(0x1F02 /* GL_VERSION */) : nullptr;
    _version = version ? reinterpret_cast<const char*>(version) : "";
    _es = es;
    return true;
}

// The context goes before the window it belongs to. Nulling both pointers lets the destructor call
// this again after a failed attempt.
void Window::DestroyWindowAndContext() {
    if (_context)
        SDL_GL_DeleteContext(_context);
    if (_window)
        SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
}

Window::~Window() {
    DestroyWindowAndContext();
    if (_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
}

Vec2 Window::FromWindow(float x, float y) const {
    // A size of zero is raised to 1 to keep the division below defined.
    const glm::ivec2 size = glm::max(Size(), glm::ivec2(1));
    const Vec2 drawable(DrawableSize());
    // A 720 x 1280 window with a 1440 x 2560 drawable has scale 2: window pixel (0, 0) maps to (1,
    // 2559).
    const Vec2 scale = drawable / Vec2(size);
    // The centre of the window pixel, measured from the bottom left.
    return {(x + 0.5f) * scale.x, drawable.y - (y + 0.5f) * scale.y};
}

Vec2 Window::FromTouch(float x, float y) const {
    // Touch positions run from 0 to 1 with y down: (0.25, 0.25) on a 720 x 1280 drawable gives
    // (180, 960).
    const Vec2 drawable(DrawableSize());
    return {x * drawable.x, (1.0f - y) * drawable.y};
}

void Window::PumpEvents(World& world) {
    SDL_Event event;
    // Events are handled in the order they arrived, so a press and its release within one frame
    // both reach Input.
    while (SDL_PollEvent(&event))
        HandleEvent(event, world);
}

void Window::HandleEvent(const SDL_Event& event, World& world) {
    Input& input = world.Service<Input>();
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouseButton(event, input);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleTouch(event, input);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event, input);
            break;
        case SDL_TEXTINPUT:
            input.TypeText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event, world);
            break;
        default:
            break;
    }
}

void Window::HandleMouseButton(const SDL_Event& event, Input& input) {
    if (event.type == SDL_MOUSEMOTION) {
        // Motion counts only while the left button is down, as a finger has no position between
        // touches.
        if (_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID)
            input.MoveFinger(0, FromWindow(float(event.motion.x), float(event.motion.y)));
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
        return;
    // The flag pairs presses with releases. After a focus loss has lifted finger 0, the button's
    // late release finds _mouseDown false and is ignored.
    if (event.type == SDL_MOUSEBUTTONDOWN && !_mouseDown) {
        _mouseDown = true;
        input.PressFinger(0, FromWindow(float(event.button.x), float(event.button.y)));
    } else if (event.type == SDL_MOUSEBUTTONUP && _mouseDown) {
        _mouseDown = false;
        input.ReleaseFinger(0);
    }
}

void Window::HandleTouch(const SDL_Event& event, Input& input) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    if (touch.touchId == SDL_MOUSE_TOUCHID)
        return;
    const Vec2 position = FromTouch(touch.x, touch.y);
    auto known = std::find_if(_touches.begin(), _touches.end(),
                              [&](const TouchFinger& f) { return f.platformId == int64_t(touch.fingerId); });
    if (event.type == SDL_FINGERDOWN) {
        if (known != _touches.end())
            return;
        // Takes the lowest id not in use: with 1 and 2 down, lifting 1 makes the next touch 1
        // again. Counting starts at 1 because the mouse is 0.
        int id = 1;
        while (std::any_of(_touches.begin(), _touches.end(),
                           [&](const TouchFinger& f) { return f.fingerId == id; }))
            ++id;
        _touches.push_back({int64_t(touch.fingerId), id});
        input.PressFinger(id, position);
    } else if (known != _touches.end()) {
        if (event.type == SDL_FINGERMOTION) {
            input.MoveFinger(known->fingerId, position);
        } else {
            // The id is read before the erase, which invalidates `known`.
            input.ReleaseFinger(known->fingerId);
            _touches.erase(known);
        }
    }
}

void Window::HandleKey(const SDL_Event& event, Input& input) {
    // Held down, Backspace goes on erasing as it does in any text field.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE)
        input.TypeText("\b");
    // Other keys report one press however long they are held.
    if (event.key.repeat)
        return;
    const std::optional<Key> key = KeyFor(event.key.keysym.sym);
    if (!key)
        return;
    if (event.type == SDL_KEYDOWN)
        input.PressKey(*key);
    else
        input.ReleaseKey(*key);
}

void Window::HandleWindowEvent(const SDL_Event& event, World& world) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The fingers are lifted before the pause is announced.
            ReleaseAllFingers(world.Service<Input>());
            // The world hears only of changes: a focus gain without an earlier loss, such as when
            // the window first opens, is not passed on.
            if (!_paused) {
                _paused = true;
                world.SetApplicationPaused(true);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (_paused) {
                _paused = false;
                world.SetApplicationPaused(false);
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            _quit = true;
            break;
        default:
            break;
    }
}

void Window::ReleaseAllFingers(Input& input) {
    if (_mouseDown)
        input.ReleaseFinger(0);
    // Forgetting the button and the touches here makes their later motion and release events fall
    // through without effect.
    _mouseDown = false;
    for (const TouchFinger& finger : _touches)
        input.ReleaseFinger(finger.fingerId);
    _touches.clear();
}

}  // namespace engine
