/*
 * Looks up each listed OpenGL function by name through SDL, stops at the first one missing, and
 * then tells OpenGL ES from desktop OpenGL by the version string.
 */
#include "engine/render/gl/GlApi.h"

#include <SDL.h>

#include <cstring>

namespace engine {

bool GlApi::Load(std::string& error) {
    if (!SDL_GL_GetCurrentContext()) {
        error = "no current OpenGL context";
        return false;
    }
// For GetString this looks up "glGetString" and stores it in the member GetString.
#define UPRIGHT_GL_LOAD(type, name)                                   \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                      \
        error = "the OpenGL context lacks gl" #name;                  \
        return false;                                                 \
    }
    UPRIGHT_GL_FUNCTIONS(UPRIGHT_GL_LOAD)
#undef UPRIGHT_GL_LOAD
    const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    es = version && std::strstr(version, "OpenGL ES") != nullptr;
    return true;
}

}  // namespace engine
