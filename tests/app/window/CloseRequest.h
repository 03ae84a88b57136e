#pragma once

#include <string>

namespace Upright::Testing {

// Does what a window manager's close button does: sends the window the WM_DELETE_WINDOW message of
// the window-manager protocol. False when the display cannot be opened or the id is not a number.
bool AskToClose(const std::string& display, const std::string& windowId);

}  // namespace Upright::Testing
