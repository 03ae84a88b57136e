/*
 * Turns the program's words into a CommandLine, or into one line saying why not. Parse gives the
 * words to DataDirArgument first, lets OptionReader write the rest straight into the result's
 * options, and runs Conflicts only when that reading left no error. The Parse helpers judge a
 * single value and answer true or false; OptionReader makes the message. The first error ends the
 * work and may leave the options half filled, so Ok() comes before any use of them. Once the word
 * save or levels is met, the words after it are collected unread for the tool command.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "app/Replay.h"
#include "engine/platform/DataDirArgument.h"

namespace Upright {
namespace {

// Accepts text only when the whole of it is one number in T's range. from_chars takes no leading
// space or plus sign, and a minus only for a signed T: "-1" fails for a uint64_t but reads as -1
// into an int, so callers with int fields check the lower bound themselves.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Both tests are needed: "12a" stops at the a with no error code and 12 already in out, and
    // only the comparison with end turns it down. An empty text or a number too large for T sets
    // ec.
    return ec == std::errc() && ptr == end;
}

// "40,95,130": frame numbers from 1; an empty list is allowed ("" taps nothing).
bool ParseFrames(const std::string& text, std::vector<uint64_t>& out) {
    // Starts afresh, so a second --taps replaces the first list instead of adding to it.
    out.clear();
    size_t start = 0;
    while (start < text.size()) {
        // For "40,95,130" the commas are found at 2 and 5, so start goes 0, 3, 6 and the words are
        // 40, 95 and 130; the last has no comma and ends the loop.
        const size_t comma = text.find(',', start);
        const std::string word =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        uint64_t frame = 0;
        // An empty word, as in "40,,95", is no number and fails here. Order and duplicates are not
        // checked: HeadlessSession::Play sorts its own copy and taps at most once per frame.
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

// "720x1280": a window size in window coordinates.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "720x1280" gives 720 and 1280, while "720x1280x2" leaves "1280x2" for
    // the height, which ParseNumber refuses.
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    int w = 0;
    int h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h))
        return false;
    constexpr int kLargest = 16384;
    if (w < 1 || h < 1 || w > kLargest || h > kLargest)
        return false;
    // Written only now that both numbers have passed, so a bad text leaves the caller's size as it
    // was.
    width = w;
    height = h;
    return true;
}

// "30:shot.png": a frame and a file name; frame 0 is the window's first picture, during the boot.
bool ParseScreenshot(const std::string& text, CommandLine::Screenshot& out) {
    // The first colon splits, so the file name may hold more of them: "30:a:b.png" is frame 30 and
    // file "a:b.png". "30:" has a colon but no name and is refused.
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size())
        return false;
    if (!ParseNumber(text.substr(0, colon), out.frame))
        return false;
    out.file = text.substr(colon + 1);
    return true;
}

// The first pair of options that cannot go together, as one line; empty when there is none.
std::string Conflicts(const CommandLine& options) {
    // True for pictures, a benchmark, or taps together with --window. --window alone leaves it
    // false, which is why that case has its own test below.
    const bool window = options.FixedClockWindow();
    // A level needs taps or a fixed-clock window to play it, and a scratch save to start from:
    // GameWorld uses its level only when no data folder is given. "--level 3 --taps 40" passes;
    // "--level 3" alone does not.
    if (options.levelGiven && ((!options.scripted && !window) || !options.dataDir.empty()))
        return "--level plays a scripted attempt in a scratch data folder: give --taps (or --screenshot, "
               "--bench-frames) and no --data-dir";
    if (options.tapsInWindow && !options.scripted)
        return "--window plays scripted taps in the window: give --taps";
    if (window && options.headless)
        return "--screenshot, --bench-frames and --window draw in a window: drop --headless";
    if (!options.mapKey.empty() && (!window || !options.dataDir.empty()))
        return "--map plays a map in a picture or benchmark run in a scratch data folder: give --screenshot "
               "or --bench-frames and no --data-dir";
    if (!options.screenshots.empty() && options.benchFrames > 0)
        return "--screenshot and --bench-frames do not go together: give one of them";
    if (!options.recordFile.empty() && !options.scripted)
        return "--record writes a scripted attempt: give --taps";
    if (!options.recordFile.empty() && window)
        return "--record writes a headless attempt: give no --screenshot, --bench-frames or --window";
    // ReadGame lets no negative count through, so the cast to unsigned keeps the value.
    if (!options.recordFile.empty() && static_cast<uint64_t>(options.frames) > Replay::kMaxFrames)
        return "--record writes replays of at most " + std::to_string(Replay::kMaxFrames) +
               " frames (an hour at 60 fps): give a smaller --frames";
    if (!options.replayFile.empty() && window)
        return "--replay plays headless: give no --screenshot, --bench-frames or --window";
    // The given flags count here, not the values: "--seed 0" equals the default seed and still
    // contradicts the file's own.
    if (!options.replayFile.empty() &&
        (options.scripted || options.seedGiven || options.levelGiven || !options.dataDir.empty()))
        return "--replay takes its taps, seed and level from the file: give none of --taps, --seed, "
               "--level or --data-dir";
    return {};
}

// Reads the options one by one; the first bad one stops it with its one-line reason.
class OptionReader {
  public:
    // Keeps references to both, so the words and the options must outlive the reader; Parse uses
    // it as a temporary within one statement.
    OptionReader(const std::vector<std::string>& args, CommandLine& options)
        : _args(args), _options(options) {}

    std::string ReadAll() {
        // Value moves _index past an option's value, so the loop sees only words that no option
        // has taken.
        for (_index = 0; _index < _args.size() && _error.empty(); ++_index) {
            const std::string& arg = _args[_index];
            // Once a tool command has begun, each later word joins it unread: "levels check
            // --strict" becomes three words, though --strict is no option of the game. Otherwise
            // the groups are tried in turn. A group returns true when it knows the word, even if
            // the value was bad, so false from all four means an unknown word.
            if (!_options.command.empty())
                _options.command.push_back(arg);
            else if (!ReadPlain(arg) && !ReadGame(arg) && !ReadWindow(arg) && !ReadStandIns(arg) &&
                     _error.empty())
                _error = "unknown argument '" + arg + "' (try --help)";
        }
        return _error;
    }

  private:
    // The option's value; none (with the reason) when it is the last word.
    const std::string* Value(const std::string& name) {
        if (_index + 1 >= _args.size()) {
            _error = name + " needs a value";
            return nullptr;
        }
        // The next word is taken whatever it looks like: "--record --taps" names the file
        // "--taps". The pointer leads into _args and is good as long as that list is.
        return &_args[++_index];
    }

    // Options whose value is taken as it is: a file or a folder.
    bool ReadText(const std::string& name, std::string& target) {
        // A missing value leaves target alone. The answer is true all the same, as the option was
        // recognised and _error holds the reason.
        if (const std::string* v = Value(name))
            target = *v;
        return true;
    }

    // Reads the value with `parse`; a bad one fails with "NAME needs NEED, not 'VALUE'".
    template <class Parse>
    bool Read(const std::string& name, const std::string& need, Parse parse) {
        const std::string* v = Value(name);
        // A null v means Value has already written its own reason, which must not be replaced.
        if (v && !parse(*v))
            _error = name + " needs " + need + ", not '" + *v + "'";
        return true;
    }

    bool ReadPlain(const std::string& arg) {
        if (arg == "--help" || arg == "-h")
            _options.showHelp = true;
        else if (arg == "--headless")
            _options.headless = true;
        else if (arg == "--content")
            return ReadText(arg, _options.contentDir);
        else if (arg == "save" || arg == "levels")
            _options.command.push_back(arg);
        else
            return false;
        return true;
    }

    bool ReadGame(const std::string& arg) {
        CommandLine& o = _options;
        // The parse function writes straight into the options, so a refused -5 already stands in
        // frames; the error set by Read is what tells the caller not to use it.
        if (arg == "--frames")
            return Read(arg, "a whole number of frames", [&](const std::string& v) {
                o.framesGiven = true;
                return ParseNumber(v, o.frames) && o.frames >= 0;
            });
        if (arg == "--seed")
            return Read(arg, "a non-negative whole number", [&](const std::string& v) {
                o.seedGiven = true;
                return ParseNumber(v, o.seed);
            });
        if (arg == "--taps") {
            const std::string* v = Value(arg);
            if (v && !ParseFrames(*v, o.taps))
                _error = "--taps needs frame numbers separated by commas, such as 40,95 (not '" + *v + "')";
            // Set for an empty list too: --taps "" is an attempt without a tap, which taps.empty()
            // could not tell from no --taps at all.
            o.scripted = true;
            return true;
        }
        if (arg == "--level")
            return Read(arg, "a level number from 0", [&](const std::string& v) {
                o.levelGiven = true;
                return ParseNumber(v, o.level) && o.level >= 0;
            });
        if (arg == "--record" || arg == "--replay")
            return ReadText(arg, arg == "--record" ? o.recordFile : o.replayFile);
        return false;
    }

    bool ReadWindow(const std::string& arg) {
        CommandLine& o = _options;
        if (arg == "--fullscreen") {
            o.fullscreen = true;
            return true;
        }
        // Only notes the wish; Conflicts looks for --taps after the whole line is read, so the two
        // may come in either order.
        if (arg == "--window") {
            o.tapsInWindow = true;
            return true;
        }
        if (arg == "--size")
            return Read(arg, "a width and a height such as 720x1280",
                        [&](const std::string& v) { return ParseSize(v, o.width, o.height); });
        if (arg == "--screenshot") {
            const std::string* v = Value(arg);
            CommandLine::Screenshot shot;
            if (v && !ParseScreenshot(*v, shot))
                _error =
                    "--screenshot needs a frame from 0 and a file, such as 30:shot.png (not '" + *v + "')";
            // Adds to the list where other options overwrite, so each --screenshot is one more
            // picture. A bad value adds an entry too, but then _error is set.
            o.screenshots.push_back(shot);
            return true;
        }
        // 0 is refused, since FixedClockWindow takes benchFrames 0 to mean no benchmark.
        if (arg == "--bench-frames")
            return Read(arg, "a number of frames from 1", [&](const std::string& v) {
                return ParseNumber(v, o.benchFrames) && o.benchFrames > 0;
            });
        if (arg == "--map")
            return ReadText(arg, o.mapKey);
        return false;
    }

    bool ReadStandIns(const std::string& arg) {
        StandInOptions& s = _options.standIns;
        if (arg == "--ads-no-fill")
            s.adsNoFill = true;
        else if (arg == "--ads-fail")
            s.adsFail = true;
        else if (arg == "--slow-network")
            s.slowNetwork = true;
        else if (arg == "--offline")
            s.offline = true;
        else if (arg == "--consent-required")
            s.consentRequired = true;
        else if (arg == "--consent-fail")
            s.consentFails = true;
        else if (arg == "--consent-no-answer")
            s.consentNoAnswer = true;
        else if (arg == "--remote-config") {
            std::string file;
            ReadText(arg, file);
            s.remoteConfigFile = file;
        } else
            return false;
        return true;
    }

    const std::vector<std::string>& _args;
    CommandLine& _options;
    // Stands on the word being read, or on its value once Value has taken one.
    size_t _index = 0;
    // Empty as long as all went well; any text here stops ReadAll and becomes Parse's error.
    std::string _error;
};

}  // namespace

// The adjacent literals join into one string with static storage, so the caller has nothing to
// free. The defaults it names, 720x1280, 600 frames and level 0, repeat the field initialisers of
// CommandLine by hand and have to change with them.
const char* CommandLine::Usage() {
    return "usage: upright [--size WxH] [--fullscreen] [--seed N] [--data-dir DIR] [--content DIR] "
           "[STAND-INS]\n"
           "              [--screenshot FRAME:FILE]... [--taps F1,F2,... [--window]] [--level N]\n"
           "              [--map KEY]\n"
           "       upright --bench-frames N [--level N | --map KEY] [--size WxH]\n"
           "       upright --headless [--frames N] [--seed N] [--data-dir DIR] [--content DIR]\n"
           "              [--taps F1,F2,... [--level N] [--record FILE]] [--replay FILE] [STAND-INS]\n"
           "       upright save show FILE\n"
           "       upright save write JSONFILE FILE\n"
           "       upright levels check [--strict] [--write-replays DIR] [LEVELFILE...]\n"
           "       upright levels framing [--size WxH]... [LEVELFILE...]\n"
           "  (no option)     play in a window: click or tap to jump, again in the air to double\n"
           "                  jump; Space revives, Escape quits, F12 saves a screenshot in the data\n"
           "                  folder's screenshots/. Without a display the game runs headless.\n"
           "  --size WxH      the window's size (default 720x1280)\n"
           "  --fullscreen    fill the desktop\n"
           "  --screenshot FRAME:FILE\n"
           "                  save frame FRAME as a PNG and quit after the last one; frames count\n"
           "                  from 1 at the gameplay scene's first, 0 is the window's first picture\n"
           "                  (the loading screen of the boot). The frames step on a fixed 60 fps\n"
           "                  clock in a scratch data folder (seed 0 unless given); prints the\n"
           "                  buttons, texts and sliders on the screen and where the bottle's centre\n"
           "                  is in the picture.\n"
           "                  With --taps the taps are played on their frames. Repeatable.\n"
           "  --map KEY       with --screenshot or --bench-frames: play this map (such as\n"
           "                  levels/level_23) as the level's map\n"
           "  --bench-frames N  draw N frames on the fixed clock as fast as they go and print the\n"
           "                  frame rate, CPU time per frame, draw calls, time to the first\n"
           "                  frame and peak memory\n"
           "  --headless      run without a window: the free run, or the scripted options below\n"
           "  --frames N      frames the headless run steps at 60 fps (default 600); in a window,\n"
           "                  quit after N frames\n"
           "  --seed N        seed of the random generator (default: from the clock)\n"
           "  --data-dir DIR  where settings and saves live (default: $XDG_DATA_HOME/upright)\n"
           "  --content DIR   the game's content folder\n"
           "  --taps F1,...   play one attempt, tapping on these frames (from 1); prints the state\n"
           "                  changes and the outcome, exits 0 on a win (a scratch data folder is\n"
           "                  used unless --data-dir is given)\n"
           "  --window        with --taps: play them in a window on the fixed 60 fps clock and\n"
           "                  go on playing until quit; clicks work as in a player's session\n"
           "  --level N       with --taps, --screenshot or --bench-frames and no --data-dir: the\n"
           "                  level to play (default 0)\n"
           "  --record FILE   with --taps: write the attempt (seed, level, taps, outcome, final\n"
           "                  bottle position) to FILE as a replay\n"
           "  --replay FILE   play a replay again in a scratch data folder; prints the outcome and\n"
           "                  the final bottle position, exits 0 when the run ends as recorded\n"
           "                  (a replay without a recorded outcome: when it wins)\n"
           "  the platform's stand-ins, with a window or headless:\n"
           "  --remote-config FILE  take the remote values from this JSON file (the object a web\n"
           "                  server would serve; {\"hien_qc\": true} switches adverts on). A\n"
           "                  player's window without a service address takes the content's\n"
           "                  remote_config.json (adverts on); pictures and the headless runs none\n"
           "  --ads-no-fill   the advert network has no advert to give\n"
           "  --ads-fail      every advert load and show fails\n"
           "  --slow-network  advert loads and the remote values take 8 s to come\n"
           "  --offline       the device has no network: no advert loads, nothing is fetched, the\n"
           "                  consent information cannot be updated\n"
           "  --consent-required  the consent service asks for its form: two buttons over the\n"
           "                  screens, the game paused until one is pressed\n"
           "  --consent-fail  the consent information cannot be updated (the game goes on)\n"
           "  --consent-no-answer  the consent service never answers: the game goes on after\n"
           "                  consent's time-out\n"
           "  levels check    proves every level of the level database (or the given files) sound\n"
           "                  and winnable by a player who taps once the bottle stands, every tap\n"
           "                  with a timing window; prints the loader's warnings under each level\n"
           "                  (--strict fails a level that has any); exits non-zero if any fails\n"
           "  levels framing  plays each level's winning schedule again and prints how the play\n"
           "                  camera frames the bottle and the next two objects where it stands,\n"
           "                  per picture size (default 720x1280); exits non-zero if the bottle or\n"
           "                  the object to jump to is not whole in the picture somewhere\n";
}

// args is a copy, so the caller's list is left alone. OptionReader has no case for --data-dir and
// would call it unknown, so that option has to be dealt with first.
CommandLine::Result CommandLine::Parse(std::vector<std::string> args) {
    Result result;
    const engine::DataDirArgument::Result dataDir = engine::DataDirArgument::Take(args);
    if (!dataDir.Ok()) {
        result.error = dataDir.error;
        return result;
    }
    result.options.dataDir = dataDir.dataDir;
    result.error = OptionReader(args, result.options).ReadAll();
    // Combinations are judged only on options that were read in full, and the first reason is not
    // replaced by a later one.
    if (result.error.empty())
        result.error = Conflicts(result.options);
    return result;
}

}  // namespace Upright
