/*
 * Makes tweens, owns them in one list and advances them once a frame from a world hook. The
 * factory methods wrap a getter and setter in a core and pass it to Add, which returns a handle to
 * the same core. Killing only marks a tween as over; Update walks the list and then lets Compact
 * take out and release the ended ones. Callbacks may therefore start or kill tweens during the
 * walk.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

TweenManager::TweenManager(World& world) : _world(world) {
    // The hook captures this, so the destructor has to remove it before anything else goes.
    _hook = world.AddHook(FrameStage::AfterUpdate, [this] { Update(); });
}

TweenManager::~TweenManager() {
    _world.RemoveHook(_hook);
    // Taken out of the member first: releasing a tween destroys what its callbacks captured, and
    // code run by that may reach the manager while this loop walks.
    auto tweens = std::move(_tweens);
    for (auto& tween : tweens) {
        // Killing without completing writes no value and calls no callback.
        tween->Kill(false);
        tween->Release();
    }
}

// An empty std::function would throw when called, so a missing accessor is refused before a tween
// exists.
bool TweenManager::HasAccessors(bool hasGetter, bool hasSetter) {
    if (hasGetter && hasSetter)
        return true;
    Log::Warning("A tween needs both a getter and a setter; it was not started");
    return false;
}

Tween TweenManager::Rotation(std::function<Vec3()> getEuler, std::function<void(Vec3)> setEuler,
                             Vec3 endEuler, double seconds, RotateMode mode) {
    if (!HasAccessors(static_cast<bool>(getEuler), static_cast<bool>(setEuler)))
        return {};
    return Add(
        std::make_shared<EulerTween>(std::move(getEuler), std::move(setEuler), endEuler, seconds, mode));
}

Tween TweenManager::Move(Transform& transform, Vec3 worldPosition, double seconds) {
    // The accessors keep this raw pointer beyond the call. The guard set in OnTransform is what
    // stops them from running once the owner is gone.
    Transform* t = &transform;
    return OnTransform(transform, std::make_shared<ValueTween<Vec3>>([t] { return t->Position(); },
                                                                     [t](Vec3 v) { t->SetPosition(v); },
                                                                     worldPosition, seconds));
}

Tween TweenManager::MoveLocal(Transform& transform, Vec3 localPosition, double seconds) {
    Transform* t = &transform;
    return OnTransform(transform, std::make_shared<ValueTween<Vec3>>([t] { return t->LocalPosition(); },
                                                                     [t](Vec3 v) { t->SetLocalPosition(v); },
                                                                     localPosition, seconds));
}

Tween TweenManager::Rotate(Transform& transform, Vec3 worldEuler, double seconds, RotateMode mode) {
    Transform* t = &transform;
    return OnTransform(transform, std::make_shared<EulerTween>([t] { return t->EulerAngles(); },
                                                               [t](Vec3 e) { t->SetEulerAngles(e); },
                                                               worldEuler, seconds, mode));
}

Tween TweenManager::RotateLocal(Transform& transform, Vec3 localEuler, double seconds, RotateMode mode) {
    Transform* t = &transform;
    return OnTransform(transform, std::make_shared<EulerTween>([t] { return t->LocalEulerAngles(); },
                                                               [t](Vec3 e) { t->SetLocalEulerAngles(e); },
                                                               localEuler, seconds, mode));
}

Tween TweenManager::Scale(Transform& transform, Vec3 localScale, double seconds) {
    Transform* t = &transform;
    return OnTransform(transform, std::make_shared<ValueTween<Vec3>>([t] { return t->LocalScale(); },
                                                                     [t](Vec3 v) { t->SetLocalScale(v); },
                                                                     localScale, seconds));
}

Tween TweenManager::OnTransform(Transform& transform, std::shared_ptr<TweenCore> tween) {
    tween->SetTarget(&transform, nullptr);
    // Kept apart from the target, so the protection stays when the handle's SetTarget later names
    // another target.
    tween->SetGuard(transform.Owner().LifeToken());
    return Add(std::move(tween));
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween)
        return {};
    // Update skips a tween during the frame stamped here: one added in frame 10 first advances in
    // frame 11, leaving time to set its options.
    tween->SetStartFrame(_world.GetTime().FrameCount());
    _tweens.push_back(tween);
    return Tween(std::move(tween));
}

int TweenManager::KillByTarget(const void* target, bool complete) {
    // Tweens without a target store null, so a null argument would otherwise match all of them.
    if (!target)
        return 0;
    return KillWhere([target](const TweenCore& t) { return t.Target() == target; }, complete);
}

int TweenManager::KillByTarget(const Object* target, bool complete) {
    // Converts from the Object pointer just as Tween::SetTarget does, so both sides compare the
    // same address.
    return KillByTarget(static_cast<const void*>(target), complete);
}

void TweenManager::KillAll(bool complete) {
    KillWhere([](const TweenCore&) { return true; }, complete);
}

int TweenManager::KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete) {
    // Collected first: completing one tween runs callbacks that may make or kill others.
    std::vector<std::shared_ptr<TweenCore>> doomed;
    // The copied pointers also keep the cores alive during the callbacks. The result counts the
    // tweens matched here: if completing the first of three kills the second, it is still 3.
    for (const auto& tween : _tweens)
        if (tween->IsActive() && match(*tween))
            doomed.push_back(tween);
    for (const auto& tween : doomed)
        tween->Kill(complete);
    return static_cast<int>(doomed.size());
}

// Counts by state because killed or completed tweens stay in the list until the next Compact.
size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) { return tween->IsActive(); }));
}

void TweenManager::Update() {
    if (_updating)
        return;  // a callback stepped the world from inside the pass
    _updating = true;
    const Time& time = _world.GetTime();
    const uint64_t frame = time.FrameCount();
    // Fixed before the walk, so tweens added by callbacks wait for a later pass.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Re-read each time: callbacks may add tweens and move the list (nothing leaves it until Compact).
        TweenCore* tween = _tweens[i].get();
        if (!tween->IsActive())
            continue;
        if (!tween->GuardedObjectsAlive())
            tween->Kill(false);  // also when paused: nothing it would touch is left
        else if (tween->StartFrame() != frame)
            tween->Advance(tween->IsUnscaled() ? time.UnscaledDeltaTime() : time.DeltaTime());
    }
    _updating = false;
    Compact();
}

void TweenManager::Compact() {
    // Keeps running tweens in the order they were added, which is the order they are advanced in:
    // A, ended B, C becomes A, C with B behind them.
    auto over = std::stable_partition(_tweens.begin(), _tweens.end(),
                                      [](const auto& tween) { return tween->IsActive(); });
    // Moving empties the tail slots of the list, which the erase then removes; the ended tweens
    // live on in this vector until they are released.
    std::vector<std::shared_ptr<TweenCore>> ended(std::make_move_iterator(over),
                                                  std::make_move_iterator(_tweens.end()));
    _tweens.erase(over, _tweens.end());
    // Released after they left the list: what their callbacks captured may make new tweens as it goes.
    for (auto& tween : ended)
        tween->Release();
}

}  // namespace engine
