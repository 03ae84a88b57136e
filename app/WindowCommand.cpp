#include "app/WindowCommand.h"

#include "app/WindowGame.h"
#include "engine/platform/DataFolder.h"

namespace Upright {
namespace {

// The benchmark starts play on the first frame the start screen takes a tap (after the loading
// screen's 2 s) when no taps are given, so that the level's objects move as they do for a player.
constexpr uint64_t kBenchStartTap = 123;
// The remote values a player's window fetches without a service: a shipped file of all seven, adverts on.
constexpr const char* kStandInRemoteConfig = "remote_config.json";

}  // namespace

int RunWindowCommand(const CommandLine& options, const std::filesystem::path& content, uint64_t seed,
                     std::ostream& out, std::ostream& err) {
    WindowGame::Options run;
    run.window.width = options.width;
    run.window.height = options.height;
    run.window.fullscreen = options.fullscreen;
    // Pictures, the benchmark and scripted taps run on their own clock, as fast as the frames go.
    const bool fixedClock = options.FixedClockWindow();
    run.window.vsync = !fixedClock;
    run.game.contentRoot = content;
    run.screenshots = options.screenshots;
    run.taps = options.taps;
    run.benchFrames = options.benchFrames;
    run.maxFrames = options.framesGiven ? static_cast<uint64_t>(options.frames) : 0;
    run.level = options.level;
    if (options.benchFrames > 0 && run.taps.empty())
        run.taps = {kBenchStartTap};

    const bool scratch = fixedClock && options.dataDir.empty();
    const bool fixedSeed = fixedClock && !options.seedGiven;
    run.game.seed = fixedSeed ? 0 : seed;
    run.game.level = options.level;
    run.game.mapKey = options.mapKey;
    run.game.standIns = options.standIns;
    // A player's window plays against the shipped remote values (adverts on) when no service is set
    // up; the pictures and the benchmark keep the first launch's defaults (adverts off).
    // Its player closes a full-screen advert with the advert card's button; a scripted window has no
    // one to press it, so there the advert closes itself once it has played.
    if (!options.FixedClockWindow()) {
        run.game.standIns.remoteConfigWithoutUrl = content / kStandInRemoteConfig;
        run.game.standIns.adsClosedByPlayer = true;
    }
    // The player's folder holds F12's pictures even when the game plays in a scratch folder.
    const engine::DataFolder::Result player =
        scratch ? engine::DataFolder::Locate(options.dataDir, engine::DataFolder::Environment::FromProcess())
                : engine::DataFolder::Ensure(options.dataDir);
    if (!player.Ok()) {
        err << "upright: " << player.error << std::endl;
        return 1;
    }
    if (!scratch)
        run.game.dataFolder = player.path;
    run.screenshotFolder = player.path / "screenshots";
    WindowGame game(std::move(run), out, err);
    return game.Run();
}

}  // namespace Upright
