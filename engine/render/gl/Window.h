#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;

namespace engine {

class World;

struct WindowOptions {
    std::string title = "Upright";
    int width = 720;  // window coordinates; portrait by default
    int height = 1280;
    bool fullscreen = false;  // desktop fullscreen
    bool resizable = true;
};

// The application window with its OpenGL 3.3 core context (high-DPI aware), and the bridge from the
// platform's events to the world: the left mouse button and touches become fingers of the world's
// Input (positions in drawable pixels, origin at the bottom left), keys become Input keys, losing and
// regaining focus reach components as the application pause (true, then false), and closing the
// window asks the application to quit.
class Window {
  public:
    // None, with a message, when SDL or the GL context cannot be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event. Call once per frame, before the world steps.
    void PumpEvents(World& world);
    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }

    // The frame's size in pixels (larger than the window's size on high-DPI displays).
    glm::ivec2 DrawableSize() const;
    glm::ivec2 Size() const;
    void Present();

    SDL_Window* Native() const { return _window; }

  private:
    Window() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _quit = false;
};

}  // namespace engine
