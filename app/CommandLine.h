#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/session/StandInOptions.h"

namespace Upright {

// What the game was asked to do on its command line.
struct CommandLine {
    static constexpr int kDefaultFrames = 600;  // ten seconds at 60 fps

    // A picture to save: the frame (counted from 1) and the PNG file.
    struct Screenshot {
        uint64_t frame = 0;
        std::string file;
        bool operator==(const Screenshot&) const = default;
    };

    bool showHelp = false;
    bool headless = false;  // the free run or a scripted attempt without a window
    int frames = kDefaultFrames;
    bool framesGiven = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;      // empty: the platform's default data folder
    std::string contentDir;   // empty: the content folder found next to the program or in the source tree
    StandInOptions standIns;  // how the advert network, the network and the remote values behave
    std::vector<std::string> command;  // a tool command such as {"save", "show", FILE}; empty to play
    // A scripted attempt: tap on these frames (from 1) and report the outcome; plays in a scratch
    // data folder unless one is given, starting at `level`.
    std::vector<uint64_t> taps;
    bool scripted = false;
    int level = 0;
    bool levelGiven = false;
    std::string recordFile;  // with taps: write the attempt as a replay here
    std::string replayFile;  // play the replay in this file instead
    // The window: its size in window coordinates, or the whole desktop.
    int width = 720;
    int height = 1280;
    bool fullscreen = false;
    // Pictures of the window run on a fixed 60 fps clock; the run ends after the last one.
    std::vector<Screenshot> screenshots;
    // A window benchmark: this many frames on the fixed clock as fast as they go, then the figures.
    uint64_t benchFrames = 0;
    // With pictures or the benchmark: this map (a content key such as "levels/level_23") is played as
    // the level's map, as a replay's "map" entry does.
    std::string mapKey;

    // With taps: play them in the window (on the fixed clock, clicks working) and go on until quit.
    bool tapsInWindow = false;

    // A run on the fixed clock in a scratch data folder: pictures, a benchmark or taps in the window.
    bool FixedClockWindow() const {
        return !screenshots.empty() || benchFrames > 0 || (scripted && tapsInWindow);
    }

    struct Result;
    // args excludes the program name.
    static Result Parse(std::vector<std::string> args);
    static const char* Usage();
};

struct CommandLine::Result {
    CommandLine options;
    std::string error;  // one line; empty on success
    bool Ok() const { return error.empty(); }
};

}  // namespace Upright
