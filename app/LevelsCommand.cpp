/*
 * Parses the words of the level tool and runs one of its two modes, check or framing. Both modes
 * collect their targets through Targets, from the named files or from the whole database, then
 * handle them one at a time, printing a line for each and a closing count. Check can also write
 * the replay of each level that passes, while framing hands the checker to a LevelFraming that
 * measures each target. The exit code is 0 only when no target failed.
 */
#include "app/LevelsCommand.h"

#include <algorithm>
#include <cstdio>

#include "app/LevelChecker.h"
#include "app/LevelFraming.h"
#include "engine/core/Log.h"

namespace Upright {
namespace {

// Kept apart from 1, so a script can tell a malformed command line from a level that failed.
constexpr int kUsage = 2;

struct CheckArgs {
    std::filesystem::path replayFolder;
    bool strict = false;
    std::vector<std::string> files;
};

// Returns false for another mode's name, an unknown option or a missing folder. `parsed` may be
// partly filled by then, so use it only after true.
bool ParseCheck(const std::vector<std::string>& args, CheckArgs& parsed) {
    if (args.empty() || args[0] != "check")
        return false;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--write-replays") {
            if (i + 1 >= args.size())
                return false;
            // Steps past the folder's name so that the loop does not take it for a level file.
            parsed.replayFolder = args[++i];
        } else if (args[i] == "--strict") {
            parsed.strict = true;
        } else if (args[i].rfind("--", 0) == 0) {
            return false;
        } else {
            parsed.files.push_back(args[i]);
        }
    }
    return true;
}

struct FramingArgs {
    std::vector<LevelFraming::Size> sizes;
    std::vector<std::string> files;
};

// Leaves `size` untouched unless the text is accepted.
bool ParseSize(const std::string& text, LevelFraming::Size& size) {
    int width = 0, height = 0;
    char x = 0, rest = 0;
    // The fourth conversion catches trailing text: "720x1280" fills three fields and passes,
    // "720x1280p" fills four and "720x" only two, so both are refused. Each side must lie between
    // 1 and 16384.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x' || width < 1 ||
        height < 1 || width > 16384 || height > 16384)
        return false;
    size = {width, height};
    return true;
}

// --size may be repeated, and the sizes keep their order, which is also the order of the figures
// in each line.
bool ParseFraming(const std::vector<std::string>& args, FramingArgs& parsed) {
    if (args.empty() || args[0] != "framing")
        return false;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--size") {
            LevelFraming::Size size;
            if (i + 1 >= args.size() || !ParseSize(args[++i], size))
                return false;
            parsed.sizes.push_back(size);
        } else if (args[i].rfind("--", 0) == 0) {
            return false;
        } else {
            parsed.files.push_back(args[i]);
        }
    }
    // A default Size is 720x1280, so at least one picture size is always measured.
    if (parsed.sizes.empty())
        parsed.sizes.push_back({});
    return true;
}

// Flattens the key into a single file name, so no subfolders are needed: "pack/level3" becomes
// "pack_level3.replay".
std::string ReplayName(const std::string& key) {
    std::string name = key;
    std::replace(name.begin(), name.end(), '/', '_');
    return name + ".replay";
}

// The replay of a passed level, or why it could not be written.
std::string WriteReplay(const LevelChecker::Report& report, const std::filesystem::path& folder,
                        const std::string& key) {
    if (!report.replay)
        return "no replay: the map is not in the content folder";
    // The error code overload keeps a folder that cannot be made from throwing; the message
    // returned comes from the Write that follows.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / ReplayName(key);
    const std::string error = report.replay->Write(file);
    return error.empty() ? "replay " + file.string() : error;
}

// Keeps the console for the lines: every game the search plays would log its own start.
class QuietConsole {
  public:
    // Lives for the whole run of a mode, so it must be made before the first game is played.
    QuietConsole() { engine::Log::SetConsoleLevel(engine::LogLevel::Error); }
    ~QuietConsole() { engine::Log::SetConsoleLevel(engine::LogLevel::Info); }
};

// The given level files, or every level of the database; false with the reason on err.
bool Targets(const LevelChecker& checker, const std::vector<std::string>& files, const char* command,
             std::vector<LevelChecker::Target>& targets, std::ostream& err) {
    // The database is read only when no file is named; named files replace it rather than add to
    // it.
    if (files.empty()) {
        std::string error;
        targets = checker.DatabaseTargets(error);
        if (!error.empty()) {
            err << "upright levels " << command << ": " << error << '\n';
            return false;
        }
    }
    for (const std::string& file : files)
        targets.push_back(checker.FileTarget(file));
    return true;
}

int RunFraming(const FramingArgs& parsed, const std::filesystem::path& contentRoot, std::ostream& out,
               std::ostream& err) {
    // Declared first, so the console stays quiet until everything below it is gone.
    QuietConsole quiet;
    const LevelChecker checker(contentRoot);
    std::vector<LevelChecker::Target> targets;
    if (!Targets(checker, parsed.files, "framing", targets, err))
        return 1;
    // Borrows `checker`, which is declared earlier and therefore outlives it.
    const LevelFraming framing(checker, parsed.sizes);
    size_t failed = 0;
    for (const LevelChecker::Target& target : targets) {
        const LevelFraming::Report report = framing.Measure(target);
        failed += !report.Readable();
        // endl flushes, so each line shows as soon as its level is done, which matters when
        // searches take long.
        out << report.Line() << std::endl;
    }
    out << targets.size() - failed << " of " << targets.size() << " levels framed readably" << std::endl;
    return failed == 0 ? 0 : 1;
}

}  // namespace

int RunLevelsCommand(const std::vector<std::string>& args, const std::filesystem::path& contentRoot,
                     std::ostream& out, std::ostream& err) {
    FramingArgs framing;
    // A malformed framing command also falls through to ParseCheck, which refuses it because its
    // first word is not "check"; both modes thus share the one usage message.
    if (ParseFraming(args, framing))
        return RunFraming(framing, contentRoot, out, err);
    CheckArgs parsed;
    if (!ParseCheck(args, parsed)) {
        err << "usage: upright levels check [--strict] [--write-replays DIR] [LEVELFILE...]\n"
               "       upright levels framing [--size WxH]... [LEVELFILE...]\n";
        return kUsage;
    }
    QuietConsole quiet;
    LevelChecker checker(contentRoot, {}, parsed.strict);
    std::vector<LevelChecker::Target> targets;
    if (!Targets(checker, parsed.files, "check", targets, err))
        return 1;
    int failed = 0;
    for (const LevelChecker::Target& target : targets) {
        const LevelChecker::Report report = checker.Check(target);
        failed += !report.ok;
        out << report.Line();
        // The replay's outcome is only added to the line; the exit code counts levels that did not
        // pass.
        if (report.ok && !parsed.replayFolder.empty())
            out << "; " << WriteReplay(report, parsed.replayFolder, target.key);
        out << std::endl;
    }
    out << targets.size() - failed << " of " << targets.size() << " levels ok" << std::endl;
    return failed == 0 ? 0 : 1;
}

}  // namespace Upright
