#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;
class TweenCore;

// A handle to a running tween, with fluent options:
//
//     Tween t = Tweens::Move(transform, to, 0.5).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
//
// Options may be set right after the tween was made, in the same frame: it begins no earlier than the
// next frame. Copies refer to the same tween; an empty handle (and every handle once its tween is over)
// reads as not active, and its setters do nothing. Handles may outlive the tween and the world.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // The curve maps normalised time to normalised progress.
    Tween& SetEase(AnimationCurve curve);
    // count -1 loops without end.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the value the tween begins at.
    Tween& SetRelative(bool relative = true);
    Tween& SetDelay(double seconds);
    // Runs on real time, unaffected by the time scale (interface that moves while the game is paused).
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // For TweenManager::KillByTarget. An Object target also kills the tween, silently, when destroyed.
    Tween& SetTarget(const void* target);
    Tween& SetTarget(const Object* target);
    Tween& SetTarget(std::nullptr_t);
    Tween& Pause();
    Tween& Play();

    // See TweenCore::Kill.
    void Kill(bool complete = false);

    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // True once the tween has run to its end (not when it was killed without completing).
    bool IsComplete() const;
    double Elapsed() const;
    double Duration() const;

    bool operator==(const Tween& other) const { return _core == other._core; }
    const std::shared_ptr<TweenCore>& Core() const { return _core; }

  private:
    std::shared_ptr<TweenCore> _core;
};

}  // namespace engine
