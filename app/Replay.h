#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Upright {

// A scripted attempt written down so that it can be played again exactly: the generator's seed, the
// level the save starts at, the tap frames and the frame limit, and, when the run was recorded, what
// it ended in. The text form and its limits are documented in the README.
class Replay {
  public:
    static constexpr int kVersion = 1;
    static constexpr uint64_t kDefaultFrames = 600;
    // An hour of game time at 60 fps: a longer attempt is a damaged file, not a game.
    static constexpr uint64_t kMaxFrames = 216000;

    struct Parsed;

    uint64_t seed = 0;
    int level = 0;
    uint64_t frames = kDefaultFrames;
    std::vector<uint64_t> taps;
    // Non-empty: this map (a content key) is played as the level's map, as the level checker does
    // for maps the level number alone cannot select.
    std::string map;
    // What the recorded run ended in; a replay that ends otherwise has diverged.
    std::optional<std::string> outcome;
    std::optional<engine::Vec3> position;

    // `source` names the text in messages (a file name).
    static Parsed Parse(const std::string& text, const std::string& source);
    static Parsed Read(const std::filesystem::path& file);
    std::string Text() const;
    // "x y z", each exact: read back, it gives the same floats.
    static std::string PositionText(const engine::Vec3& position);
    // Replaces file crash-safely; empty on success, else the reason.
    std::string Write(const std::filesystem::path& file) const;
};

struct Replay::Parsed {
    Replay replay;
    std::string error;  // one line naming the source and the line; empty on success
    int mapLine = 0;    // the line of the `map` entry, for refusing a map that cannot be played
    bool Ok() const { return error.empty(); }
};

}  // namespace Upright
