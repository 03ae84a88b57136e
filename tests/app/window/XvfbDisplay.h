#pragma once

#include <sys/types.h>

#include <string>

namespace Upright::Testing {

// An X server of the test's own: Xvfb with one 720x1280 24-bit screen on a display number it picks
// itself (free at that moment, told back through a pipe), stopped when the test ends. It needs no
// window manager, no authority file and no display of the machine's.
class XvfbDisplay {
  public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    // ":N", for DISPLAY.
    const std::string& Name() const { return _name; }

  private:
    pid_t _pid = -1;
    std::string _name;
    std::string _error;
};

}  // namespace Upright::Testing
