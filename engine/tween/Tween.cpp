/*
 * Forwards each handle call to the shared TweenCore, which holds all the state. An empty handle
 * ignores the setters, reads as inactive and reports zero times. The setters return the handle
 * itself so that calls can be chained.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (_core)
        _core->SetEase(ease);
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (_core)
        _core->SetEase(std::move(curve));
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (_core)
        _core->SetLoops(count, type);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (_core)
        _core->SetRelative(relative);
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    if (_core)
        _core->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (_core)
        _core->SetUnscaled(unscaled);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    // A finished tween takes no new callback: it would keep its captures alive in the core after
    // Release had dropped the others.
    if (_core && _core->IsActive())
        _core->SetOnUpdate(std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core && _core->IsActive())
        _core->SetOnComplete(std::move(callback));
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (_core)
        _core->SetTarget(target, nullptr);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    // The life token lets the core notice that the object is gone without touching the pointer. A
    // null target clears both pointer and token.
    if (_core)
        _core->SetTarget(target, target ? target->LifeToken() : nullptr);
    return *this;
}

Tween& Tween::SetTarget(std::nullptr_t) {
    // Without this overload a literal nullptr would be ambiguous between the two pointer
    // overloads.
    return SetTarget(static_cast<const void*>(nullptr));
}

Tween& Tween::Pause() {
    if (_core)
        _core->SetPaused(true);
    return *this;
}

Tween& Tween::Play() {
    if (_core)
        _core->SetPaused(false);
    return *this;
}

void Tween::Kill(bool complete) {
    if (_core)
        _core->Kill(complete);
}

bool Tween::IsActive() const {
    return _core && _core->IsActive();
}

bool Tween::IsPlaying() const {
    return _core && _core->IsPlaying();
}

bool Tween::IsComplete() const {
    return _core && _core->IsComplete();
}

double Tween::Elapsed() const {
    return _core ? _core->Elapsed() : 0.0;
}

double Tween::Duration() const {
    return _core ? _core->Duration() : 0.0;
}

}  // namespace engine
