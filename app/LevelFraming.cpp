/*
 * Plays a level's winning schedule a second time and measures, at each rest, how much of the
 * bottle and of the next two objects the settled camera keeps in the play area. Measure first has
 * the checker win the level, then replays the moves it found with a callback that builds one
 * RestMeasure per picture size. The figures gather in the report over the whole run, keeping the
 * least share seen and the rest where it occurred. Readable and Line then turn the report into a
 * verdict and a printed line, and both look at the error first.
 */
#include "app/LevelFraming.h"

#include <cmath>
#include <cstdio>

#include "app/RestingPlayer.h"
#include "engine/assets/Harness.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/controller/BottleController.h"
#include "game/controller/MapController.h"
#include "game/session/PlayFraming.h"

namespace Upright {
namespace {

// Rounds down, so a share just short of whole never prints as 100%: 0.996 gives "99%", where
// rounding to nearest would hide the missing strip.
std::string Percent(float share) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.0f%%", std::floor(100.0f * share));
    return buffer;
}

// The comparison is strict, so on a tie the earliest rest keeps its place, and `at` stays empty
// while every share equals the starting 1.0.
void Least(float share, const std::string& where, float& least, std::string& at) {
    if (share < least) {
        least = share;
        at = where;
    }
}

// What one rest adds to the figures of one picture size.
class RestMeasure {
  public:
    RestMeasure(const PlayFraming& picture, const MapController& map, const BottleController& bottle)
        : _picture(picture), _map(map), _bottle(bottle) {}

    // The bottle is measured before the early returns, so a rest with nothing ahead, such as the
    // last one, still counts for the bottle but not for `rests`.
    void AddTo(LevelFraming::Figures& figures, const std::string& where) const {
        const engine::BoxCollider* own = Own();
        if (const engine::BoxCollider* box = PlayFraming::BoxOf(_bottle))
            Least(_picture.ShareInPlay(_picture.Of(*box)), where, figures.bottle, figures.bottleAt);
        if (!own)
            return;
        const auto ahead = PlayFraming::BoxesAhead(_map, *own);
        if (ahead.empty())
            return;
        ++figures.rests;
        const PlayFraming::Extent next = _picture.Of(*ahead[0]);
        bool whole = _picture.WholeInPlay(next);
        Least(_picture.ShareInPlay(next), where, figures.next, figures.nextAt);
        // With a single object left there is no second one to reach, so the rest counts as in
        // reach and `whole` depends on that object alone.
        bool inReach = true;
        if (ahead.size() > 1) {
            const PlayFraming::Extent after = _picture.Of(*ahead[1]);
            whole = whole && _picture.WholeInPlay(after);
            Least(_picture.ShareInPlay(after), where, figures.after, figures.afterAt);
            inReach = ahead[1]->Owner().GetTransform().Position().x - _bottle.GetTransform().Position().x <=
                      PlayFraming::kTwoJumpsAhead;
        }
        // The bools add as 0 or 1. A rest whose second object is cut off but out of reach raises
        // only `rests`, so it cannot make the level unreadable; in reach, it raises inReach
        // without inReachWhole.
        figures.twoWhole += whole;
        figures.inReach += inReach;
        figures.inReachWhole += inReach && whole;
        if (inReach && !whole && figures.inReachMissedAt.empty())
            figures.inReachMissedAt = where;
    }

    // The band of play as the picture shows it from this rest.
    void Band(LevelFraming::Report& report) const {
        // Needs both the block below and the bottle's box; without either, the band keeps its
        // zeros.
        const engine::BoxCollider* own = Own();
        const engine::BoxCollider* box = PlayFraming::BoxOf(_bottle);
        if (!own || !box)
            return;
        const engine::Transform& t = box->Owner().GetTransform();
        // Half the box's height in world units, so the jump's rise can be added to it directly: a
        // box 1.0 high at scale 0.5 gives 0.25, and the band's top lies 0.25 + 2.18 = 2.43 above
        // the box's centre.
        const float halfHeight = 0.5f * box->Size().y * t.LossyScale().y;
        const engine::Vec3 centre = t.TransformPoint(box->Center());
        report.bandTop = _picture.Height(centre + engine::Vec3(0, halfHeight + LevelFraming::kHighestJumpRise, 0));
        report.bandBottom = _picture.Of(*own).bottom / _picture.PictureHeight();
    }

  private:
    const engine::BoxCollider* Own() const {
        return PlayFraming::BoxUnder(_map, _bottle.GetTransform().Position());
    }

    const PlayFraming& _picture;
    const MapController& _map;
    const BottleController& _bottle;
};

// Expects figures that are not Readable. The causes are tested in order and only the first is
// named; once bottle and next are both whole, what remains is a rest in reach that was missed, so
// inReachMissedAt is set.
std::string Unreadable(const LevelFraming::Figures& f) {
    if (f.bottle < 1.0f)
        return "the bottle at " + f.bottleAt;
    if (f.next < 1.0f)
        return "the next object at " + f.nextAt;
    return "the next two at " + f.inReachMissedAt;
}

}  // namespace

// The checker is held by reference and must outlive this object.
LevelFraming::LevelFraming(const LevelChecker& checker, std::vector<Size> sizes)
    : _checker(checker), _sizes(std::move(sizes)) {}

LevelFraming::Report LevelFraming::Measure(const LevelChecker::Target& target) const {
    Report report;
    report.name = target.name;
    // A level that fails its check has no winning moves to replay, so the checker's reason becomes
    // the error and no figures are made.
    const LevelChecker::Report checked = _checker.Check(target);
    if (!checked.ok) {
        report.error = "not measured: " + checked.reason;
        return report;
    }
    // One entry per size is made before the run, since the callback adds to these same entries at
    // each rest.
    for (const Size& size : _sizes) {
        Figures figures;
        figures.size = size;
        report.figures.push_back(figures);
    }
    int rests = 0;
    auto onRest = [&](const RestingPlayer::Rest& rest, HeadlessAttempt& attempt) {
        const MapController* map = attempt.Map();
        const BottleController* bottle = attempt.Bottle();
        if (!map || !bottle)
            return;
        // Rests are numbered from 1 in the order they are played, giving a place such as "rest 3
        // on 'Block'".
        const std::string where = "rest " + std::to_string(++rests) + " on '" + rest.blockName + "'";
        for (Figures& figures : report.figures) {
            PlayFraming picture({}, 1.0f, 1.0f);
            if (!PlayFraming::OfSettledPlayCamera(attempt.GetHarness().GetWorld(), float(figures.size.width),
                                                  float(figures.size.height), picture)) {
                report.error = "not measured: the gameplay scene has no play camera";
                return;
            }
            const RestMeasure measure(picture, *map, *bottle);
            measure.AddTo(figures, where);
            // The band is taken once, at the first rest and in the first picture size, though
            // every size is measured.
            if (rests == 1 && &figures == &report.figures.front())
                measure.Band(report);
        }
    };
    // The setup must be the one the checker played the target in, because the moves were found in
    // that game and are only known to win there.
    const RestingPlayer::Run run =
        RestingPlayer(LevelChecker::SetupOf(target)).Play(checked.play.moves, {}, onRest);
    // An error set during the run is kept. Otherwise a replay that does not win voids the figures,
    // since they would cover a different flight from the one checked.
    if (report.error.empty() && run.outcome != HeadlessSession::Outcome::Win)
        report.error = "not measured: the checker's schedule did not win when played again";
    return report;
}

bool LevelFraming::Report::Readable() const {
    if (!error.empty())
        return false;
    for (const Figures& f : figures)
        if (!f.Readable())
            return false;
    return true;
}

std::string LevelFraming::Report::Line() const {
    if (!error.empty())
        return name + ": " + error;
    // Each percentage is rounded down on its own, so the height may differ from the gap between
    // the printed edges: 0.205 to 0.704 prints as 49% (20% to 70%).
    std::string line = name + ": band of play " + Percent(bandBottom - bandTop) + " (" + Percent(bandTop) + " to " +
                       Percent(bandBottom) + " from the top)";
    for (const Figures& f : figures) {
        line += "; " + std::to_string(f.size.width) + "x" + std::to_string(f.size.height) + ": next two whole at " +
                std::to_string(f.twoWhole) + " of " + std::to_string(f.rests) + " rests (" +
                std::to_string(f.inReachWhole) + " of the " + std::to_string(f.inReach) +
                " where two single jumps reach the second), least in view: bottle " +
                Percent(f.bottle) + ", next object " + Percent(f.next) + ", the one after " + Percent(f.after);
        // The object after next is named here even when it lies out of reach and the level still
        // passes.
        if (f.after < 1.0f)
            line += " (" + f.afterAt + ")";
        if (!f.Readable())
            line += " NOT READABLE (" + Unreadable(f) + ")";
    }
    return line;
}

}  // namespace Upright
