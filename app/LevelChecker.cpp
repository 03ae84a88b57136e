/*
 * Turns database entries or a single map file into targets, checks each one and words the outcome
 * as a report line. Check first loads the prefab by itself, then hands the target to
 * LevelAutoplayer, and for a win on the game's own content records a replay. A file outside the
 * content folder is copied into a temporary overlay of that folder and checked under a private
 * key, which is swapped back for the file's name in the messages. An empty error or reason means
 * that nothing has gone wrong so far, and each stage runs only on that condition.
 */
#include "app/LevelChecker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/HeadlessAttempt.h"
#include "engine/assets/Harness.h"
#include "engine/assets/Prefab.h"
#include "engine/core/MemoryLogSink.h"
#include "game/GameTypes.h"
#include "game/data/LevelDatabase.h"
#include "game/manager/LevelManager.h"

namespace Upright {
namespace {

std::string Fixed(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as it would match at every position and
// the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The path below root without ".json", or "" when file is not a JSON file inside root.
std::string KeyInside(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::error_code ec;
    // Both paths are resolved first, so that links, relative paths and ".." parts do not hide that
    // the file lies inside the root.
    const auto canonicalRoot = std::filesystem::weakly_canonical(root, ec);
    const auto canonicalFile = std::filesystem::weakly_canonical(file, ec);
    if (ec || canonicalFile.extension() != ".json")
        return {};
    const std::filesystem::path relative = canonicalFile.lexically_relative(canonicalRoot);
    // A first component of ".." means that the file lies outside the root.
    if (relative.empty() || *relative.begin() == "..")
        return {};
    std::string key = relative.generic_string();
    // Drops the 5 characters of ".json", which the extension test above has established:
    // "maps/a.json" becomes "maps/a".
    return key.substr(0, key.size() - 5);
}

}  // namespace

LevelChecker::LevelChecker(std::filesystem::path contentRoot, LevelAutoplayer::Budget budget, bool strict)
    : _contentRoot(std::move(contentRoot)), _budget(budget), _strict(strict) {}

std::vector<LevelChecker::Target> LevelChecker::DatabaseTargets(std::string& error) const {
    engine::Harness harness(_contentRoot);
    RegisterGameTypes(harness.Registry());
    auto database = harness.Cache().Fetch<LevelDatabase>(HeadlessAttempt::kLevelDatabase);
    if (!database) {
        error = database.Error();
        return {};
    }
    std::vector<Target> targets;
    const auto& list = database.Value()->ListLevel;
    for (size_t i = 0; i < list.size(); ++i) {
        Target target;
        target.key = list[i].LevelRef.Key();
        target.name = target.key.empty() ? "level " + std::to_string(i) : target.key;
        target.inDatabase = true;
        // From the drawn range on, a level number no longer names its map: the map stands in.
        if (static_cast<int>(i) < LevelManager::kDirectRange)
            target.level = static_cast<int>(i);
        else
            target.standIn = true;
        target.root = _contentRoot;
        // An entry without a map stays in the list with its error, so it gets a report line of its
        // own instead of vanishing from the results.
        if (target.key.empty())
            target.error = HeadlessAttempt::kLevelDatabase + std::string(".json: entry ") +
                           std::to_string(i) + ", field 'LevelRef': no map is named";
        targets.push_back(std::move(target));
    }
    if (targets.empty())
        error = HeadlessAttempt::kLevelDatabase + std::string(".json: field 'ListLevel' lists no level");
    return targets;
}

LevelChecker::Target LevelChecker::FileTarget(const std::string& file) const {
    std::string error;
    const std::string key = KeyInside(_contentRoot, file);
    if (!key.empty()) {
        for (Target& target : DatabaseTargets(error))
            if (target.key == key) {
                target.name = file;
                return target;
            }
    }
    Target target;
    target.name = file;
    target.standIn = true;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        target.error = "'" + file + "' is not a readable file";
        return target;
    }
    // Inside the content folder but not listed: its own key already works there, so no overlay is
    // needed.
    if (!key.empty()) {
        target.key = key;
        target.root = _contentRoot;
        return target;
    }
    MakeOverlay(file, target);
    return target;
}

// Every entry of the content folder appears in the overlay as a link, so the map can use the
// game's prefabs while its own key stays inside the overlay.
void LevelChecker::MakeOverlay(const std::filesystem::path& file, Target& target) const {
    // The target shares ownership of the folder, so the overlay lasts as long as any copy of the
    // target.
    target.overlay = std::make_shared<ScratchDataFolder>();
    const std::filesystem::path& root = target.overlay->Path();
    if (root.empty()) {
        target.error = target.overlay->Error();
        return;
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_contentRoot, ec)) {
        // The link's target is made absolute because a relative one would be resolved from the
        // overlay folder.
        std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                        root / entry.path().filename(), ec);
        if (ec)
            break;
    }
    const std::filesystem::path copy = root / (std::string(kOutsideKey) + ".json");
    // One error code runs through all the steps: each is skipped once an earlier one has failed,
    // including the listing of the content folder. Key and root are set only after the copy
    // succeeds.
    if (!ec)
        std::filesystem::create_directories(copy.parent_path(), ec);
    if (!ec)
        std::filesystem::copy_file(file, copy, ec);
    if (ec) {
        target.error = "cannot prepare '" + file.string() + "' for checking: " + ec.message();
        return;
    }
    target.key = kOutsideKey;
    target.root = root;
}

// Returns the load error, or an empty string when the prefab loads. Warnings are collected in both
// cases.
std::string LevelChecker::PrefabProblem(const Target& target, std::vector<std::string>& warnings) const {
    engine::MemoryLogSink log;
    engine::Harness harness(target.root);
    RegisterGameTypes(harness.Registry());
    auto prefab = harness.Cache().Fetch<engine::Prefab>(target.key);
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level == engine::LogLevel::Warning)
            warnings.push_back(entry.message);
    return prefab ? std::string() : prefab.Error();
}

LevelChecker::Report LevelChecker::Check(const Target& target) const {
    Report report;
    report.name = target.name;
    const auto started = std::chrono::steady_clock::now();
    report.reason = target.error.empty() ? PrefabProblem(target, report.warnings) : target.error;
    if (report.reason.empty()) {
        report.play = LevelAutoplayer(SetupOf(target), _budget).Search();
        // The map is loaded once for the prefab check and again for the game, so the same warning
        // can turn up twice; it is listed once.
        for (const std::string& warning : report.play.warnings)
            if (std::find(report.warnings.begin(), report.warnings.end(), warning) == report.warnings.end())
                report.warnings.push_back(warning);
        report.ok = report.play.won;
        report.reason = report.play.reason;
        // The level is played even so: some warnings come only once the game makes the map (a mesh
        // shape it does not know), and the line lists them all.
        if (report.ok && _strict && !report.warnings.empty()) {
            report.ok = false;
            report.reason = "the file has warnings (--strict)";
        }
    }
    // Lines name the file as given, never the private key it was checked under.
    if (target.overlay) {
        // The form with ".json" goes first. Replacing the bare key first would leave the extension
        // behind, and a file named "my.json" would read "my.json.json".
        ReplaceAll(report.reason, std::string(kOutsideKey) + ".json", target.name);
        for (std::string& warning : report.warnings)
            ReplaceAll(warning, std::string(kOutsideKey) + ".json", target.name);
        ReplaceAll(report.reason, kOutsideKey, target.name);
    }
    report.searchSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A map checked in an overlay gets no replay, because its key means nothing outside that
    // temporary folder.
    if (report.ok && !target.overlay) {
        Replay replay;
        replay.seed = kSeed;
        replay.level = target.level;
        replay.map = target.standIn ? target.key : std::string();
        replay.taps = report.play.taps;
        replay.frames = report.play.winFrame + kReplayMarginFrames;
        replay.outcome = "win";
        replay.position = report.play.finalPosition;
        report.replay = replay;
    }
    return report;
}

HeadlessAttempt::Setup LevelChecker::SetupOf(const Target& target) {
    HeadlessAttempt::Setup setup;
    setup.contentRoot = target.root;
    setup.level = target.level;
    setup.seed = kSeed;
    if (target.standIn)
        setup.mapKey = target.key;
    return setup;
}

std::string LevelChecker::Report::Line() const {
    std::string line = name + ": " + (ok ? "ok" : "FAILED: " + reason);
    if (ok) {
        line += "; " + std::to_string(play.taps.size()) + " taps (";
        for (size_t i = 0; i < play.taps.size(); ++i) {
            if (i)
                line += ' ';
            line += std::to_string(play.taps[i]);
        }
        line += "); narrowest window " + std::to_string(std::lround(play.NarrowestWindowMs())) + " ms (tap " +
                std::to_string(play.NarrowestTap() + 1) + ")" + (play.hard ? ", marked hard" : "");
    }
    line += "; " + std::to_string(play.attempts) + " games, " +
            Fixed(static_cast<double>(play.simulatedFrames) / 60.0, 1) + " s simulated; search " +
            Fixed(searchSeconds, 2) + " s";
    for (const std::string& warning : warnings)
        line += "\n  warning: " + warning;
    return line;
}

}  // namespace Upright
