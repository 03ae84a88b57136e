#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScratchDataFolder.h"
#include "tests/app/window/ChildProcess.h"
#include "tests/app/window/XvfbDisplay.h"

namespace Upright::Testing {

// A test of the game in a window: its own X server and a scratch data folder.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(display.Ok()) << display.Error();
        ASSERT_FALSE(folder.Path().empty()) << folder.Error();
    }
    // The game sees only the test's X server and plays silently; the platform's libraries (D-Bus,
    // the GL driver) keep some allocations until exit, which are theirs to keep.
    std::vector<std::string> Environment() const {
        return EnvironmentWith(
            {"DISPLAY=" + display.Name(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"},
            {"WAYLAND_DISPLAY"});
    }

    // A player's window opens with the start-up advert when one has loaded in time; its card stays
    // over the loading screen until its close button is clicked. Takes pictures, clicking that
    // button whenever the game lists it, until the output holds `line` `times` times.
    bool PassStartUpAdvert(ChildProcess& game, const std::string& window, const std::string& line,
                           size_t times) const;

    // The name of the advert card's close button.
    static constexpr const char* kAdvertClose = "CloseAdvert";

    XvfbDisplay display;
    Upright::ScratchDataFolder folder;
};

}  // namespace Upright::Testing
