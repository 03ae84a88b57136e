/*
 * Tells from two environment values whether a display is named; a variable that is set but empty
 * counts as absent.
 */
#include "app/DisplayCheck.h"

#include <cstdlib>

namespace Upright {

bool HasDisplay(const char* display, const char* waylandDisplay) {
    auto named = [](const char* value) { return value != nullptr && value[0] != '\0'; };
    return named(display) || named(waylandDisplay);
}

bool HasDisplay() {
    return HasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
}

}  // namespace Upright
