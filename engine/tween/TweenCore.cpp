/*
 * Runs one tween through its delay, loops and end. Advance and Kill check the life tokens first
 * and then work inside Guarded, so exceptions end the tween there. Step waits in PassDelay until
 * Begin has read the start value, then either applies the eased progress or hands over to Finish.
 * Release is for afterwards, when accessors and callbacks are no longer needed.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Durations are reached by summing frame times; this absorbs their rounding so that sixty 1/60 s
// frames complete a one-second tween.
constexpr double kTimeTolerance = 1e-9;

// NaN, infinities and negative times all become 0.
double ValidSeconds(double seconds) {
    return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

}  // namespace

TweenCore::TweenCore(double duration) : _duration(ValidSeconds(duration)) {}

void TweenCore::SetEase(Ease ease) {
    _ease = ease;
    _curve.reset();
}

void TweenCore::SetEase(AnimationCurve curve) {
    // While a curve is set it wins over _ease; choosing an Ease clears it.
    _curve = std::move(curve);
}

void TweenCore::SetLoops(int count, LoopType type) {
    _loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    _loopType = type;
}

void TweenCore::SetDelay(double seconds) {
    _delay = ValidSeconds(seconds);
}

void TweenCore::SetTarget(const void* target, std::shared_ptr<bool> life) {
    _target = target;
    _targetLife = std::move(life);
}

bool TweenCore::GuardedObjectsAlive() const {
    // A missing token counts as alive, since there is nothing to watch.
    return (!_guard || *_guard) && (!_targetLife || *_targetLife);
}

template <class Fn>
void TweenCore::Guarded(Fn&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        _state = State::Killed;
        Log::Error(std::string("A tween was killed because its accessor or callback threw: ") + e.what());
    } catch (...) {
        _state = State::Killed;
        Log::Error("A tween was killed because its accessor or callback threw");
    }
}

void TweenCore::Advance(double seconds) {
    if (!IsActive() || _paused)
        return;
    if (!GuardedObjectsAlive()) {
        _state = State::Killed;
        return;
    }
    Guarded([&] { Step(seconds); });
}

void TweenCore::Kill(bool complete) {
    if (!IsActive())
        return;
    if (!complete || !GuardedObjectsAlive()) {
        _state = State::Killed;
        return;
    }
    Guarded([&] {
        // Completing a tween still in its delay must read the start value first: a relative end
        // value, or a Yoyo that ends at its start, depends on it.
        if (!_begun) {
            _begun = true;
            Begin();
        }
        Finish(false);
    });
}

void TweenCore::Release() {
    DropAccessors();
    _onUpdate = nullptr;
    _onComplete = nullptr;
}

void TweenCore::Step(double seconds) {
    if (!_begun && !PassDelay(seconds))
        return;
    _elapsed += seconds;
    // Also ends a zero-length tween on its first step, before ProgressAt would divide by its
    // duration.
    if (_elapsed + kTimeTolerance >= TotalDuration()) {
        Finish(true);
        return;
    }
    Apply(ProgressAt(_elapsed));
    Notify(_onUpdate);
}

bool TweenCore::PassDelay(double& seconds) {
    _delayElapsed += seconds;
    if (_delayElapsed + kTimeTolerance < _delay)
        return false;
    // The part of the frame beyond the delay is played at once: a delay of 0.5 reached at 0.52
    // leaves 0.02. The max covers a delay passed only through the tolerance.
    seconds = std::max(0.0, _delayElapsed - _delay);
    _begun = true;
    Begin();
    return true;
}

void TweenCore::Finish(bool withUpdate) {
    // An endless tween has no total to snap to, so it keeps the time it has played.
    if (std::isfinite(TotalDuration()))
        _elapsed = TotalDuration();
    Apply(FinalProgress());
    if (withUpdate) {
        Notify(_onUpdate);
        if (!IsActive())
            return;  // killed (or completed) from inside OnUpdate
    }
    // Set before OnComplete runs, so a Kill from inside the callback does nothing and cannot
    // complete the tween twice.
    _state = State::Completed;
    Notify(_onComplete);
}

void TweenCore::Notify(const std::function<void()>& callback) {
    if (!callback)
        return;
    // A copy: the callback may replace itself through the tween's handle while it runs.
    const std::function<void()> call = callback;
    call();
}

double TweenCore::TotalDuration() const {
    if (_duration <= 0.0)
        return 0.0;
    if (_loops < 0)
        return std::numeric_limits<double>::infinity();
    return _duration * _loops;
}

float TweenCore::ProgressAt(double elapsed) const {
    const double cycles = elapsed / _duration;
    const double loop = std::floor(cycles);
    double t = cycles - loop;
    // Odd loops run backwards: with a duration of 2, 2.5 seconds is 1.25 cycles, so 0.25 into loop
    // 1 becomes 0.75.
    if (_loopType == LoopType::Yoyo && (static_cast<int64_t>(loop) & 1) != 0)
        t = 1.0 - t;
    const float time = static_cast<float>(t);
    return _curve ? _curve->Evaluate(time) : EaseProgress(_ease, time);
}

float TweenCore::FinalProgress() const {
    // Bypasses the ease or curve, so the last value is exact even if the curve ends elsewhere.
    const bool backAtStart = _loopType == LoopType::Yoyo && _loops > 0 && _loops % 2 == 0;
    return backAtStart ? 0.0f : 1.0f;
}

}  // namespace engine
