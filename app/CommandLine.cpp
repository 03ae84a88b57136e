#include "app/CommandLine.h"

#include <charconv>

#include "engine/platform/DataDirArgument.h"

namespace Upright {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "40,95,130": frame numbers from 1; an empty list is allowed ("" taps nothing).
bool ParseFrames(const std::string& text, std::vector<uint64_t>& out) {
    out.clear();
    size_t start = 0;
    while (start < text.size()) {
        const size_t comma = text.find(',', start);
        const std::string word =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        uint64_t frame = 0;
        if (!ParseNumber(word, frame) || frame == 0)
            return false;
        out.push_back(frame);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
        if (start == text.size())
            return false;  // a trailing comma
    }
    return true;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: upright [--headless] [--frames N] [--seed N] [--data-dir DIR] [--content DIR]\n"
           "              [--taps F1,F2,... [--level N] [--record FILE]] [--replay FILE]\n"
           "       upright save show FILE\n"
           "       upright save write JSONFILE FILE\n"
           "       upright levels check [--write-replays DIR] [LEVELFILE...]\n"
           "  --headless      run without a window (the only mode for now)\n"
           "  --frames N      frames the headless run steps at 60 fps (default 600)\n"
           "  --seed N        seed of the random generator (default: from the clock)\n"
           "  --data-dir DIR  where settings and saves live (default: $XDG_DATA_HOME/upright)\n"
           "  --content DIR   the game's content folder\n"
           "  --taps F1,...   play one attempt, tapping on these frames (from 1); prints the state\n"
           "                  changes and the outcome, exits 0 on a win (a scratch data folder is\n"
           "                  used unless --data-dir is given)\n"
           "  --level N       with --taps and no --data-dir: the level to play (default 0)\n"
           "  --record FILE   with --taps: write the attempt (seed, level, taps, outcome, final\n"
           "                  bottle position) to FILE as a replay\n"
           "  --replay FILE   play a replay again in a scratch data folder; prints the outcome and\n"
           "                  the final bottle position, exits 0 when the run ends as recorded\n"
           "                  (a replay without a recorded outcome: when it wins)\n"
           "  levels check    proves every level of the level database (or the given files) sound\n"
           "                  and winnable; exits non-zero if any is not\n";
}

CommandLine::Result CommandLine::Parse(std::vector<std::string> args) {
    Result result;
    const engine::DataDirArgument::Result dataDir = engine::DataDirArgument::Take(args);
    if (!dataDir.Ok()) {
        result.error = dataDir.error;
        return result;
    }
    CommandLine& options = result.options;
    options.dataDir = dataDir.dataDir;

    auto valueOf = [&](size_t& i, const std::string& name) -> const std::string* {
        if (i + 1 >= args.size()) {
            result.error = name + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!options.command.empty()) {
            options.command.push_back(arg);
        } else if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
        } else if (arg == "--headless") {
            // The window does not exist yet: every run is headless.
        } else if (arg == "--frames") {
            const std::string* v = valueOf(i, arg);
            if (!v)
                return result;
            if (!ParseNumber(*v, options.frames) || options.frames < 0) {
                result.error = "--frames needs a whole number of frames, not '" + *v + "'";
                return result;
            }
        } else if (arg == "--seed") {
            const std::string* v = valueOf(i, arg);
            if (!v)
                return result;
            if (!ParseNumber(*v, options.seed)) {
                result.error = "--seed needs a non-negative whole number, not '" + *v + "'";
                return result;
            }
            options.seedGiven = true;
        } else if (arg == "--taps") {
            const std::string* v = valueOf(i, arg);
            if (!v)
                return result;
            if (!ParseFrames(*v, options.taps)) {
                result.error =
                    "--taps needs frame numbers separated by commas, such as 40,95 (not '" + *v + "')";
                return result;
            }
            options.scripted = true;
        } else if (arg == "--level") {
            const std::string* v = valueOf(i, arg);
            if (!v)
                return result;
            if (!ParseNumber(*v, options.level) || options.level < 0) {
                result.error = "--level needs a level number from 0, not '" + *v + "'";
                return result;
            }
            options.levelGiven = true;
        } else if (arg == "--record" || arg == "--replay") {
            const std::string* v = valueOf(i, arg);
            if (!v)
                return result;
            (arg == "--record" ? options.recordFile : options.replayFile) = *v;
        } else if (arg == "--content") {
            const std::string* v = valueOf(i, arg);
            if (!v)
                return result;
            options.contentDir = *v;
        } else if (arg == "save" || arg == "levels") {
            options.command.push_back(arg);
        } else {
            result.error = "unknown argument '" + arg + "' (try --help)";
            return result;
        }
    }
    if (options.levelGiven && (!options.scripted || !options.dataDir.empty()))
        result.error =
            "--level plays a scripted attempt in a scratch data folder: give --taps and no --data-dir";
    else if (!options.recordFile.empty() && !options.scripted)
        result.error = "--record writes a scripted attempt: give --taps";
    else if (!options.replayFile.empty() &&
             (options.scripted || options.seedGiven || options.levelGiven || !options.dataDir.empty()))
        result.error =
            "--replay takes its taps, seed and level from the file: give none of --taps, --seed, "
            "--level or --data-dir";
    return result;
}

}  // namespace Upright
