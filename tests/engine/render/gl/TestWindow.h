#pragma once

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/gl/Window.h"

namespace gl_test {

// Window tests draw through SDL's offscreen driver (EGL on Mesa, no X server needed), unless the
// environment names another driver, e.g. SDL_VIDEODRIVER=x11 under xvfb-run.
inline std::unique_ptr<engine::Window> OpenTestWindow(int width, int height, bool openGlEs,
                                                      std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The video system and the GL driver stay loaded until the process ends: unloading the driver
    // between tests would leave its blocks to the leak check as leaks of no known module.
    static const bool kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)kept;
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.resizable = false;
    options.openGlEs = openGlEs;
    return engine::Window::Open(options, error);
}

}  // namespace gl_test
