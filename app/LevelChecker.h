#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LevelAutoplayer.h"
#include "app/Replay.h"
#include "app/ScratchDataFolder.h"

namespace Upright {

// Checks level maps one by one: the file loads as a prefab (the loader's message names file, object
// and field when it does not; its warnings are kept for the report), the map is sound (a
// MapController whose end object is a finish, at least one block), and the autoplayer finds a
// schedule a person can win with, every tap inside a timing window, which becomes a replay when the
// map is one of the level database's levels.
class LevelChecker {
  public:
    // Seed of every game the checker plays; the game's generator does not steer a flight today, and a
    // fixed seed keeps every run of the check the same.
    static constexpr uint64_t kSeed = 1;

    struct Target {
        std::string name;  // as lines name it: the key, or the file as given
        std::string key;   // the prefab key inside root
        int level = 0;     // the level number that plays it
        bool inDatabase = false;
        bool standIn = false;  // played as level's map in place of the database's
        std::filesystem::path root;
        // A file outside the content folder is checked from a private folder that shows the
        // content folder with the file added under kOutsideKey.
        std::shared_ptr<ScratchDataFolder> overlay;
        std::string error;  // the file cannot be checked at all
    };

    struct Report {
        std::string name;
        bool ok = false;
        std::string reason;
        std::vector<std::string> warnings;  // what the loader said of the file, one line each
        LevelAutoplayer::Result play;
        double searchSeconds = 0.0;
        std::optional<Replay> replay;  // a won level of the database
        // The level's line: ok with its taps, narrowest timing window and games, or the reason.
        std::string Line() const;
    };

    static constexpr const char* kOutsideKey = "_checked/level";
    // A replay's frame limit lies this far past the win it proves.
    static constexpr uint64_t kReplayMarginFrames = 60;

    // With `strict`, a level the loader warns about fails.
    explicit LevelChecker(std::filesystem::path contentRoot, LevelAutoplayer::Budget budget = {}, bool strict = false);

    // Every map of the level database, in order; empty with error set when the database is unusable.
    std::vector<Target> DatabaseTargets(std::string& error) const;
    Target FileTarget(const std::string& file) const;
    Report Check(const Target& target) const;
    // The game the checker plays a target in.
    static HeadlessAttempt::Setup SetupOf(const Target& target);

  private:
    std::string PrefabProblem(const Target& target, std::vector<std::string>& warnings) const;
    void MakeOverlay(const std::filesystem::path& file, Target& target) const;

    std::filesystem::path _contentRoot;
    LevelAutoplayer::Budget _budget;
    bool _strict = false;
};

}  // namespace Upright
