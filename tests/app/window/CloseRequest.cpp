/*
 * Sends a window a polite request to close, over an X connection opened just for this message.
 */
#include "tests/app/window/CloseRequest.h"

#include <X11/Xlib.h>

#include <charconv>

namespace Upright::Testing {

bool AskToClose(const std::string& display, const std::string& windowId) {
    unsigned long window = 0;
    const char* end = windowId.data() + windowId.size();
    // The whole id must be decimal digits: "0x1f" stops at the x and is refused.
    if (std::from_chars(windowId.data(), end, window).ptr != end)
        return false;
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(connection, window, False, NoEventMask, &event);
    // XSendEvent only queues the message, so it is pushed out before the connection goes away.
    XFlush(connection);
    XCloseDisplay(connection);
    return sent != 0;
}

}  // namespace Upright::Testing
