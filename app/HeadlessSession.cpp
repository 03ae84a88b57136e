#include "app/HeadlessSession.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace Upright {
namespace {
constexpr engine::Vec2 kTapPoint{360.0f, 640.0f};  // the middle of a portrait phone screen
}

const char* ToString(HeadlessSession::Outcome outcome) {
    switch (outcome) {
        case HeadlessSession::Outcome::Win:
            return "win";
        case HeadlessSession::Outcome::Lose:
            return "lose";
        case HeadlessSession::Outcome::None:
            return "none";
    }
    return "?";
}

HeadlessSession::HeadlessSession(engine::Harness& harness, std::ostream& out)
    : _harness(harness), _out(out), _start(harness) {
    _start.SetStateObserver([this](GameState state) { OnState(state); });
}

HeadlessSession::~HeadlessSession() = default;

void HeadlessSession::OnState(GameState state) {
    _out << "frame " << _frame << ": " << ToString(state) << '\n';
    if (state == GameState::Win && _outcome == Outcome::None)
        _outcome = Outcome::Win;
    if (state == GameState::Lose && _outcome == Outcome::None)
        _outcome = Outcome::Lose;
}

void HeadlessSession::Tap() {
    if (_start.StartOnTap())
        return;
    auto& input = _harness.GetWorld().Service<engine::Input>();
    input.PressFinger(0, kTapPoint);
    input.ReleaseFinger(0);
}

HeadlessSession::Outcome HeadlessSession::Play(const std::vector<uint64_t>& tapFrames, uint64_t maxFrames) {
    std::vector<uint64_t> taps = tapFrames;
    std::sort(taps.begin(), taps.end());
    size_t next = 0;
    return Play(
        [&](uint64_t frame) {
            bool tap = false;
            for (; next < taps.size() && taps[next] <= frame; ++next)
                tap = tap || taps[next] == frame;
            return tap;
        },
        maxFrames);
}

HeadlessSession::Outcome HeadlessSession::Play(const std::function<bool(uint64_t)>& tapOn, uint64_t maxFrames) {
    if (!_start.Ready())
        return Outcome::None;
    _outcome = Outcome::None;
    for (_frame = 1; _frame <= maxFrames; ++_frame) {
        if (tapOn(_frame))
            Tap();
        _harness.StepFrames(1);
        if (_outcome != Outcome::None || (_observer && !_observer(_frame)))
            break;
    }
    _frame = std::min(_frame, maxFrames);
    return _outcome;
}

}  // namespace Upright
