#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Input;
class World;

struct WindowOptions {
    std::string title = "Upright";
    int width = 720;  // window coordinates; portrait by default
    int height = 1280;
    bool fullscreen = false;  // desktop fullscreen
    bool resizable = true;
    bool hidden = false;  // never shown (tests, screenshots)
    // Wait for the display's refresh on Present (where the platform allows it). Off for benchmarks.
    bool vsync = true;
    // Ask for an OpenGL ES 3.0 context instead of OpenGL 3.3 core. Without it, ES 3.0 is only the
    // fallback when the core profile is refused.
    bool openGlEs = false;
};

// The application window with its OpenGL 3.3 core context (high-DPI aware), and the bridge from the
// platform's events to the world: the left mouse button and touches become fingers of the world's
// Input (positions in drawable pixels, origin at the bottom left), keys become Input keys, losing and
// regaining focus reach components as the application pause (true, then false), and closing the
// window asks the application to quit.
//
// The mouse is finger 0; touches are fingers 1 and up (the lowest free id when a touch begins).
// Mouse and touch events that the platform synthesises from each other are switched off, so each
// input arrives once. Losing focus also lifts every finger that is down: its release would go to
// another window. Escape only reaches Input; whether it quits is the application's choice.
class Window {
  public:
    // None, with a message, when SDL or the GL context cannot be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event. Call once per frame, before the world steps.
    void PumpEvents(World& world);
    // Handles one event (PumpEvents calls it for each; tests feed events through it).
    void HandleEvent(const SDL_Event& event, World& world);
    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }

    // The frame's size in pixels (larger than the window's size on high-DPI displays).
    glm::ivec2 DrawableSize() const;
    glm::ivec2 Size() const;
    void Present();

    // Whether the context is OpenGL ES, and its version text.
    bool IsOpenGlEs() const { return _es; }
    const std::string& ContextVersion() const { return _version; }

    SDL_Window* Native() const { return _window; }

  private:
    Window() = default;
    bool CreateWindowAndContext(const WindowOptions& options, bool es, std::string& error);
    void DestroyWindowAndContext();

    // Window coordinates to drawable pixels, y up; touch coordinates are fractions of the window.
    Vec2 FromWindow(float x, float y) const;
    Vec2 FromTouch(float x, float y) const;
    void HandleMouseButton(const SDL_Event& event, Input& input);
    void HandleTouch(const SDL_Event& event, Input& input);
    void HandleKey(const SDL_Event& event, Input& input);
    void HandleWindowEvent(const SDL_Event& event, World& world);
    void ReleaseAllFingers(Input& input);

    struct TouchFinger {
        int64_t platformId;
        int fingerId;
    };

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _videoStarted = false;
    bool _es = false;
    std::string _version;
    bool _quit = false;
    bool _paused = false;
    bool _mouseDown = false;
    std::vector<TouchFinger> _touches;
};

}  // namespace engine
