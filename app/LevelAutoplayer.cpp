#include "app/LevelAutoplayer.h"

#include <deque>
#include <limits>
#include <set>
#include <sstream>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/SceneObject.h"
#include "game/controller/BottleController.h"
#include "game/controller/MapController.h"
#include "game/manager/GameManager.h"
#include "game/objects/FinishBonusObject.h"

namespace Upright {
namespace {

GameManager* FindGame(engine::Harness& harness) {
    auto games = harness.GetWorld().FindComponents<GameManager>();
    return games.empty() ? nullptr : games.front();
}

// Index in the map's list of the object whose centre is nearest the position across the ground.
int NearestBlock(const MapController& map, const engine::Vec3& position, std::string& name) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    const auto& objects = map.ListInteractableObjects();
    for (size_t i = 0; i < objects.size(); ++i) {
        const InteractableObject* object = objects[i].Get();
        const engine::SceneObject* centre = object ? object->MainObjCenterPoint() : nullptr;
        if (!centre)
            continue;
        const engine::Vec3 d = centre->GetTransform().Position() - position;
        const float distance = d.x * d.x + d.z * d.z;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
            name = object->Owner().Name();
        }
    }
    return best;
}

std::string FirstError(const engine::MemoryLogSink& log) {
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level == engine::LogLevel::Error)
            return entry.message;
    return {};
}

}  // namespace

LevelAutoplayer::LevelAutoplayer(HeadlessAttempt::Setup setup, Budget budget)
    : _setup(std::move(setup)), _budget(budget) {}

std::vector<std::vector<uint64_t>> LevelAutoplayer::Moves(uint64_t restFrame) {
    std::vector<std::vector<uint64_t>> moves;
    for (uint64_t wait : {kShortWait, kLongWait})
        moves.push_back({restFrame + wait});
    for (uint64_t wait : {kShortWait, kLongWait})
        for (uint64_t gap : kDoubleGaps)
            moves.push_back({restFrame + wait, restFrame + wait + gap});
    return moves;
}

std::string LevelAutoplayer::CheckMap(HeadlessAttempt& attempt) {
    MapController* map = attempt.Map();
    if (!map)
        return "the map has no MapController on its root";
    engine::SceneObject* end = map->EndObject();
    if (!end)
        return "MapController '" + map->Owner().Name() + "': field '_endObject' names no object";
    if (!end->GetComponent<FinishBonusObject>())
        return "MapController '" + map->Owner().Name() + "': field '_endObject' names '" + end->Name() +
               "', which has no FinishBonusObject";
    size_t blocks = 0;
    for (const auto& object : map->ListInteractableObjects())
        blocks += object && &object->Owner() != end;
    if (blocks == 0)
        return "MapController '" + map->Owner().Name() +
               "': field '_mapElements' holds no block besides the finish";
    if (!attempt.Bottle())
        return "the gameplay scene has no bottle";
    return {};
}

bool LevelAutoplayer::Start(Node& root, Result& result) {
    engine::MemoryLogSink log;
    std::ostringstream quiet;
    HeadlessAttempt attempt(_setup, quiet);
    ++result.attempts;
    if (!attempt.Error().empty()) {
        result.reason = attempt.Error();
        return false;
    }
    GameManager* game = FindGame(attempt.GetHarness());
    if (!game) {
        result.reason = "the gameplay scene has no game manager";
        return false;
    }
    attempt.Session().SetFrameObserver([&](uint64_t) { return game->GetGameState() != GameState::Start; });
    attempt.Session().Play({}, kMaxStartFrames);
    result.simulatedFrames += attempt.Session().Frame();
    if (game->GetGameState() != GameState::Start) {
        const std::string error = FirstError(log);
        result.reason = error.empty() ? "the level never reached its start screen" : error;
        return false;
    }
    result.reason = CheckMap(attempt);
    root.restFrame = attempt.Session().Frame();
    if (result.reason.empty())
        root.block = NearestBlock(*attempt.Map(), attempt.BottlePosition(), _startName);
    return result.reason.empty();
}

LevelAutoplayer::Probe LevelAutoplayer::Play(const std::vector<uint64_t>& taps) {
    Probe probe;
    std::ostringstream quiet;
    HeadlessAttempt attempt(_setup, quiet);
    if (!attempt.Error().empty()) {
        probe.error = attempt.Error();
        return probe;
    }
    const uint64_t lastTap = taps.empty() ? 0 : taps.back();
    BottleController* bottle = attempt.Bottle();
    attempt.Session().SetFrameObserver([&](uint64_t frame) {
        probe.rested = frame > lastTap + kLeaveFrames && bottle && bottle->IsGround();
        return !probe.rested;
    });
    probe.outcome = attempt.Session().Play(taps, lastTap + kMaxFlightFrames);
    probe.frame = attempt.Session().Frame();
    probe.position = attempt.BottlePosition();
    if (probe.rested && attempt.Map())
        probe.block = NearestBlock(*attempt.Map(), probe.position, probe.blockName);
    return probe;
}

LevelAutoplayer::Result LevelAutoplayer::Search() {
    Result result;
    Node root;
    if (!Start(root, result))
        return result;
    std::deque<Node> open{root};
    std::set<int> reached{root.block};
    std::string furthest = "'" + _startName + "' (the start)";
    float furthestX = -std::numeric_limits<float>::max();
    while (!open.empty()) {
        const Node node = open.front();
        open.pop_front();
        if (node.jumps >= _budget.maxJumps)
            continue;
        for (const std::vector<uint64_t>& move : Moves(node.restFrame)) {
            if (result.attempts >= _budget.maxAttempts) {
                result.reason = "no winning schedule within " + std::to_string(_budget.maxAttempts) +
                                " games; furthest landing: " + furthest;
                return result;
            }
            Node next{node.taps, 0, node.jumps + 1, -1};
            next.taps.insert(next.taps.end(), move.begin(), move.end());
            const Probe probe = Play(next.taps);
            ++result.attempts;
            result.simulatedFrames += probe.frame;
            if (!probe.error.empty()) {
                result.reason = probe.error;
                return result;
            }
            if (probe.outcome == HeadlessSession::Outcome::Win) {
                result.won = true;
                result.taps = next.taps;
                result.winFrame = probe.frame;
                result.finalPosition = probe.position;
                return result;
            }
            if (probe.outcome != HeadlessSession::Outcome::None || !probe.rested || probe.block < 0)
                continue;
            if (probe.position.x > furthestX) {
                furthestX = probe.position.x;
                furthest = "'" + probe.blockName + "'";
            }
            if (!reached.insert(probe.block).second)
                continue;
            next.restFrame = probe.frame;
            next.block = probe.block;
            open.push_back(std::move(next));
        }
    }
    result.reason = "no tap schedule reaches the finish; furthest landing: " + furthest;
    return result;
}

}  // namespace Upright
