#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Upright {

// What the game was asked to do on its command line.
struct CommandLine {
    static constexpr int kDefaultFrames = 600;  // ten seconds at 60 fps

    bool showHelp = false;
    int frames = kDefaultFrames;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;     // empty: the platform's default data folder
    std::string contentDir;  // empty: the content folder found next to the program or in the source tree
    std::vector<std::string> command;  // a tool command such as {"save", "show", FILE}; empty to play
    // A scripted attempt: tap on these frames (from 1) and report the outcome; plays in a scratch
    // data folder unless one is given, starting at `level`.
    std::vector<uint64_t> taps;
    bool scripted = false;
    int level = 0;
    bool levelGiven = false;
    std::string recordFile;  // with taps: write the attempt as a replay here
    std::string replayFile;  // play the replay in this file instead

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
