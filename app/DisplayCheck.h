#pragma once

namespace Upright {

// Whether a window could be shown to someone: an X display or a Wayland compositor is named in the
// environment (DISPLAY, WAYLAND_DISPLAY). Either may be null or empty.
bool HasDisplay(const char* display, const char* waylandDisplay);
// The same, read from the process environment.
bool HasDisplay();

}  // namespace Upright
