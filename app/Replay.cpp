/*
 * Turns a recorded attempt into text and back. Parse cuts the text into lines and words, takes the
 * first non-blank line as the header, and hands each later line to a LineReader, which writes
 * straight into the Replay being built. The first bad line ends the parse with a message naming
 * the source and the line. Text writes the entries that Parse reads, so a change to the format has
 * to be made on both sides. Read and Write add the file access through AtomicFile.
 */
#include "app/Replay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/prefs/AtomicFile.h"

namespace Upright {
namespace {

constexpr const char* kHeader = "upright-replay";

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of the end and is refused. A value too large for T fails through ec. A
// minus sign parses only when T is signed.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Any run of whitespace separates words, so a trailing carriage return vanishes and a blank line
// gives an empty list.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Nine significant digits give every float back bit for bit.
std::string Exact(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

// stof throws on text without a number and on values out of range, hence the catch. It also
// accepts "1.5x", reading three characters, and "nan" or "inf"; the length and isfinite checks
// refuse those.
bool ParseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

// Applies one entry to the replay it refers to. Read looks at w[0] unchecked, so the caller must
// skip empty lines. A repeated key is accepted and the later line replaces the earlier value.
class LineReader {
  public:
    LineReader(Replay& replay, std::string& error) : _replay(replay), _error(error) {}

    // False (with the error set) when the line is wrong.
    bool Read(const std::vector<std::string>& w) {
        const std::string& key = w[0];
        if (key == "seed")
            return One(w) && Number(w[1], _replay.seed, "a whole number from 0");
        // The level is a signed int, so "-1" gets through ParseNumber and needs its own check;
        // seed and frames are unsigned and refuse it while parsing.
        if (key == "level")
            return One(w) && Number(w[1], _replay.level, "a level number from 0") &&
                   (_replay.level >= 0 || Fail("expected a level number from 0, got '" + w[1] + "'"));
        if (key == "frames")
            return One(w) && Number(w[1], _replay.frames, "a whole number of frames") &&
                   (_replay.frames <= Replay::kMaxFrames ||
                    Fail("frames is at most " + std::to_string(Replay::kMaxFrames) +
                         " (an hour at 60 fps), got '" + w[1] + "'"));
        if (key == "map")
            return One(w) && (_replay.map = w[1], true);
        if (key == "taps")
            return Taps(w);
        if (key == "outcome")
            return One(w) && Outcome(w[1]);
        if (key == "position")
            return Position(w);
        return Fail("unknown entry '" + key + "'");
    }
    // Returns false so that it can end an || chain. The first reason is kept and later ones are
    // dropped.
    bool Fail(const std::string& why) {
        if (_error.empty())
            _error = why;
        return false;
    }

  private:
    bool One(const std::vector<std::string>& w) {
        return w.size() == 2 || Fail("'" + w[0] + "' takes one value");
    }
    template <class T>
    bool Number(const std::string& text, T& out, const char* what) {
        return ParseNumber(text, out) || Fail("expected " + std::string(what) + ", got '" + text + "'");
    }
    bool Taps(const std::vector<std::string>& w) {
        // Starts afresh so that a second taps line replaces the first instead of being checked
        // against it. A line with the key alone is valid and means no taps.
        _replay.taps.clear();
        for (size_t i = 1; i < w.size(); ++i) {
            uint64_t frame = 0;
            if (!ParseNumber(w[i], frame) || frame == 0)
                return Fail("taps are frame numbers from 1 in increasing order, got '" + w[i] + "'");
            // Equal frames are refused too: "taps 30 95 95" fails on the second 95.
            if (!_replay.taps.empty() && frame <= _replay.taps.back())
                return Fail("taps are frame numbers from 1 in increasing order, got '" + w[i] + "'");
            _replay.taps.push_back(frame);
        }
        return true;
    }
    bool Outcome(const std::string& value) {
        if (value != "win" && value != "lose" && value != "none")
            return Fail("outcome is win, lose or none, not '" + value + "'");
        _replay.outcome = value;
        return true;
    }
    bool Position(const std::vector<std::string>& w) {
        // Read into a local first, so a line that fails at its third number leaves the replay's
        // position unset.
        engine::Vec3 p{0.0f};
        if (w.size() != 4 || !ParseFloat(w[1], p.x) || !ParseFloat(w[2], p.y) || !ParseFloat(w[3], p.z))
            return Fail("position takes three numbers: x y z");
        _replay.position = p;
        return true;
    }

    Replay& _replay;
    std::string& _error;
};

}  // namespace

Replay::Parsed Replay::Parse(const std::string& text, const std::string& source) {
    Parsed parsed;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool headerSeen = false, seedSeen = false, levelSeen = false, tapsSeen = false;
    std::string error;
    LineReader reader(parsed.replay, error);
    while (std::getline(in, line)) {
        ++number;
        // Everything from '#' on is a comment; without one, find gives npos and substr keeps the
        // whole line. Skipped lines have already been counted, so the numbers in messages match
        // the file.
        const std::vector<std::string> w = Words(line.substr(0, line.find('#')));
        if (w.empty())
            continue;
        if (!headerSeen) {
            if (w.size() != 2 || w[0] != kHeader || w[1] != std::to_string(kVersion)) {
                parsed.error = source + ": line " + std::to_string(number) + ": expected '" + kHeader + " " +
                               std::to_string(kVersion) + "' first";
                return parsed;
            }
            headerSeen = true;
            continue;
        }
        if (!reader.Read(w)) {
            parsed.error = source + ": line " + std::to_string(number) + ": " + error;
            return parsed;
        }
        // With several map lines the last one counts, for the value and for this number alike.
        if (w[0] == "map")
            parsed.mapLine = number;
        seedSeen |= w[0] == "seed";
        levelSeen |= w[0] == "level";
        tapsSeen |= w[0] == "taps";
    }
    if (!headerSeen)
        parsed.error =
            source + ": empty; a replay starts with '" + kHeader + " " + std::to_string(kVersion) + "'";
    else if (!seedSeen || !levelSeen || !tapsSeen)
        parsed.error = source + ": a replay needs 'seed', 'level' and 'taps' lines";
    return parsed;
}

Replay::Parsed Replay::Read(const std::filesystem::path& file) {
    auto read = engine::AtomicFile::Read(file);
    if (read.status != engine::AtomicFile::ReadStatus::Ok) {
        Parsed failed;
        if (read.status == engine::AtomicFile::ReadStatus::Absent)
            failed.error = std::string("'").append(file.string()).append("' does not exist");
        else
            failed.error = read.error;
        return failed;
    }
    return Parse(read.contents, file.string());
}

std::string Replay::Text() const {
    std::string text = std::string(kHeader) + " " + std::to_string(kVersion) + "\n";
    text += "seed " + std::to_string(seed) + "\n";
    text += "level " + std::to_string(level) + "\n";
    if (!map.empty())
        text += "map " + map + "\n";
    text += "frames " + std::to_string(frames) + "\n";
    // Written even when there are no taps, because Parse requires the line.
    text += "taps";
    for (uint64_t tap : taps) {
        text += ' ';
        text += std::to_string(tap);
    }
    text += "\n";
    if (outcome)
        text += "outcome " + *outcome + "\n";
    if (position)
        text += "position " + PositionText(*position) + "\n";
    return text;
}

std::string Replay::PositionText(const engine::Vec3& p) {
    return Exact(p.x) + " " + Exact(p.y) + " " + Exact(p.z);
}

std::string Replay::Write(const std::filesystem::path& file) const {
    return engine::AtomicFile::Replace(file, Text());
}

}  // namespace Upright
