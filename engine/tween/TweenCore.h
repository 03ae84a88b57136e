#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

// The timing, easing, looping and callbacks that every tween shares; a kind of tween adds what it
// animates by overriding Begin (read the start value) and Apply (write the value at a progress).
// Game code holds a Tween handle, not this.
//
// Timeline: after the delay the tween begins (its start value is read now, not at creation), then runs
// `loops` loops of `duration` seconds each; a Yoyo loop runs back the way the previous one came. Each
// advance writes the value and calls OnUpdate; the last one writes the final value exactly (the end
// value, or the start value after an even number of Yoyo loops), calls OnUpdate and then OnComplete.
//
// A tween whose guarded objects (what its accessors touch, its Object target) have been destroyed is
// killed without touching them. An exception from an accessor or callback kills the tween and is
// logged as an error; it never reaches the caller.
class TweenCore {
  public:
    explicit TweenCore(double duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    void SetEase(Ease ease);
    void SetEase(AnimationCurve curve);
    // count -1 (or any negative count) loops without end; 0 counts as 1.
    void SetLoops(int count, LoopType type);
    void SetRelative(bool relative) { _relative = relative; }
    // Negative or invalid delays count as 0.
    void SetDelay(double seconds);
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetPaused(bool paused) { _paused = paused; }
    void SetOnUpdate(std::function<void()> callback) { _onUpdate = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    // `life` (may be empty) is the target's life token when the target is an engine Object.
    void SetTarget(const void* target, std::shared_ptr<bool> life);
    // The life token of an object the accessors touch (a transform's scene object).
    void SetGuard(std::shared_ptr<bool> life) { _guard = std::move(life); }

    bool IsActive() const { return _state == State::Active; }
    bool IsPlaying() const { return IsActive() && !_paused; }
    bool IsUnscaled() const { return _unscaled; }
    bool IsComplete() const { return _state == State::Completed; }
    const void* Target() const { return _target; }
    double Duration() const { return _duration; }
    // Seconds played since the tween began (after its delay), over all loops.
    double Elapsed() const { return _elapsed; }
    bool GuardedObjectsAlive() const;

    // The frame the manager took the tween in; it is first advanced in the next frame.
    uint64_t StartFrame() const { return _startFrame; }
    void SetStartFrame(uint64_t frame) { _startFrame = frame; }

    void Advance(double seconds);
    // complete = false: stops where it is, without OnComplete. complete = true: writes the final value
    // and calls OnComplete once. Either way the tween is over afterwards.
    void Kill(bool complete);
    // Drops accessors and callbacks (and what they captured) once the tween is over.
    void Release();

  protected:
    bool IsRelative() const { return _relative; }
    virtual void Begin() = 0;
    // progress 0 is the start value and 1 the end value, both exactly; eases may go outside [0, 1].
    virtual void Apply(float progress) = 0;
    virtual void DropAccessors() = 0;

  private:
    enum class State { Active, Completed, Killed };

    template <class Fn>
    void Guarded(Fn&& work);
    void Step(double seconds);
    bool PassDelay(double& seconds);
    void Finish(bool withUpdate);
    void Notify(const std::function<void()>& callback);
    double TotalDuration() const;
    float ProgressAt(double elapsed) const;
    float FinalProgress() const;

    double _duration;
    double _delay = 0.0;
    double _delayElapsed = 0.0;
    double _elapsed = 0.0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Linear;
    std::optional<AnimationCurve> _curve;
    bool _relative = false;
    bool _unscaled = false;
    bool _paused = false;
    bool _begun = false;
    State _state = State::Active;
    uint64_t _startFrame = 0;
    const void* _target = nullptr;
    std::shared_ptr<bool> _targetLife;
    std::shared_ptr<bool> _guard;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
};

}  // namespace engine
