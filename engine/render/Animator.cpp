/*
 * Plays keyed states on the owner's transform. OnUpdate() feeds scaled frame time to Advance(),
 * which moves the clock, writes the pose through Apply() and calls ReachEnd() at each state end it
 * crosses. The callbacks raised there may call Play() or destroy the animator, so ReachEnd()'s
 * result decides whether Advance() may touch members again. Poses are computed from a base pose
 * captured once, not from the current transform, so offsets do not accumulate from frame to frame.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/AnimationEventReceiver.h"

namespace engine {
namespace {

// A frame that crosses more state ends than this (zero-length states chained in a ring) stops
// there and goes on next frame.
constexpr int kMaxEndsPerFrame = 16;

// Needs at least one key, sorted by time. With x going from 0 at 0 s to 10 at 2 s, time 0.5 gives
// x = 2.5. Two keys sharing a time after the first key make a jump: the earlier one is approached
// up to that time, the later one applies from it on.
Vec3 Sample(const std::vector<AnimationKey>& keys, float time) {
    if (time <= keys.front().time)
        return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (time < keys[i].time) {
            const AnimationKey& a = keys[i - 1];
            const AnimationKey& b = keys[i];
            const float span = b.time - a.time;
            return span > 0.0f ? glm::mix(a.value, b.value, (time - a.time) / span) : b.value;
        }
    return keys.back().value;
}

void SortKeys(std::vector<AnimationKey>& keys) {
    // A stable sort keeps keys of equal time in their authored order, which decides the direction
    // of a jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
}

}  // namespace

void AnimationKey::Describe(TypeBuilder<AnimationKey>& t) {
    t.Field("time", &AnimationKey::time);
    t.Field("value", &AnimationKey::value);
}

void AnimatorState::Describe(TypeBuilder<AnimatorState>& t) {
    t.Field("_name", &AnimatorState::_name);
    t.Field("_duration", &AnimatorState::_duration);
    t.Field("_loop", &AnimatorState::_loop);
    t.Field("_position", &AnimatorState::_position);
    t.Field("_rotation", &AnimatorState::_rotation);
    t.Field("_scale", &AnimatorState::_scale);
    t.Field("_endEvent", &AnimatorState::_endEvent);
    t.Field("_endEventInt", &AnimatorState::_endEventInt);
    t.Field("_next", &AnimatorState::_next);
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("_states", &Animator::_states);
    t.Field("_defaultState", &Animator::_defaultState);
    t.Field("_replayOnEnable", &Animator::_replayOnEnable);
    t.Field("_unscaledTime", &Animator::_unscaledTime);
}

void Animator::Play(const std::string& name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Warning("Animator on '" + Owner().Name() + "': no state named '" + name + "'");
        return;
    }
    Start(index);
}

bool Animator::HasState(const std::string& name) const {
    return IndexOf(name) >= 0;
}

const std::string& Animator::CurrentState() const {
    static const std::string kNone;
    return _current >= 0 ? _states[_current]._name : kNone;
}

void Animator::AddStateEndListener(std::function<void(const std::string&)> listener) {
    if (listener)
        _endListeners.push_back(std::move(listener));
}

void Animator::OnCreate() {
    for (AnimatorState& state : _states) {
        SortKeys(state._position);
        SortKeys(state._rotation);
        SortKeys(state._scale);
    }
    CaptureBasePose();
    // A state already started by an earlier Play() is kept.
    if (!_defaultState.empty() && _current < 0)
        Play(_defaultState);
}

// The first enable follows OnCreate's own start of the default state, which starts it again at 0.
void Animator::OnEnable() {
    if (_replayOnEnable && !_defaultState.empty())
        Play(_defaultState);
}

void Animator::OnUpdate() {
    if (_current < 0 || _finished)
        return;
    const Time& time = GetWorld().GetTime();
    Advance(_speed * static_cast<float>(_unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime()));
}

const AnimatorState* Animator::Find(const std::string& name) const {
    const int index = IndexOf(name);
    return index >= 0 ? &_states[index] : nullptr;
}

int Animator::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i]._name == name)
            return static_cast<int>(i);
    return -1;
}

void Animator::CaptureBasePose() {
    // Capturing again while a state plays would take an animated pose as the base and apply the
    // offsets twice.
    if (_baseCaptured)
        return;
    const Transform& transform = GetTransform();
    _basePosition = transform.LocalPosition();
    _baseRotation = transform.LocalRotation();
    _baseScale = transform.LocalScale();
    _baseCaptured = true;
}

void Animator::Start(int index) {
    CaptureBasePose();
    ++_playCount;
    _current = index;
    _time = 0.0f;
    _finished = false;
    Apply();
}

void Animator::Advance(float seconds) {
    // A negative speed holds the clock still; states do not run backwards.
    _time += std::max(seconds, 0.0f);
    for (int ends = 0; ends < kMaxEndsPerFrame; ++ends) {
        const AnimatorState& state = _states[_current];
        const float duration = std::max(state._duration, 0.0f);
        if (_time < duration) {
            Apply();
            return;
        }
        const float leftover = _time - duration;
        if (state._loop) {
            // Keeps the overshoot: a 1 s loop reaching 1.2 s resumes at 0.2 s, and a 2.5 s step
            // from 0 raises the end twice and lands at 0.5 s.
            _time = duration > 0.0f ? leftover : 0.0f;
            Apply();
            // A looping state of no length ends once a frame.
            if (!ReachEnd() || duration == 0.0f)
                return;
            continue;
        }
        // The clock is pinned to the end and the pose applied before the callbacks run, so they
        // see the final pose and IsFinished() returning true.
        _time = duration;
        _finished = true;
        Apply();
        if (!ReachEnd())
            return;
        const int next = state._next.empty() ? -1 : IndexOf(state._next);
        if (next < 0) {
            if (!state._next.empty())
                Log::Warning("Animator on '" + Owner().Name() + "': state '" + state._name +
                             "' goes on to unknown state '" + state._next + "'");
            return;
        }
        Start(next);
        // Start() zeroes the clock, so the leftover goes in afterwards: a 1 s state that reached
        // 1.2 s hands 0.2 s to the next one, which the following pass applies.
        _time = leftover;
    }
    Apply();
}

void Animator::Apply() {
    if (_current < 0)
        return;
    const AnimatorState& state = _states[_current];
    Transform& transform = GetTransform();
    // A channel without keys is not reset: it keeps whatever the previous state left in it.
    if (!state._position.empty())
        transform.SetLocalPosition(_basePosition + Sample(state._position, _time));
    if (!state._rotation.empty())
        transform.SetLocalRotation(_baseRotation * EulerToQuat(Sample(state._rotation, _time)));
    if (!state._scale.empty())
        transform.SetLocalScale(_baseScale * Sample(state._scale, _time));
}

bool Animator::ReachEnd() {
    // A callback may destroy this animator and its states with it, so the handle, the name and the
    // event's data are local copies. Once the handle is empty no member may be read.
    const Handle<Animator> self(this);
    const uint64_t playCount = _playCount;
    const AnimatorState& state = _states[_current];
    const std::string name = state._name;
    if (!state._endEvent.empty()) {
        const std::string function = state._endEvent;
        const int parameter = state._endEventInt;
        for (AnimationEventReceiver* receiver : Owner().GetComponents<AnimationEventReceiver>()) {
            receiver->OnAnimationEvent(function, parameter);
            if (!self)
                return false;
        }
    }
    // A listener may add listeners; walking a copy keeps the loop valid, and a newcomer is first
    // called at the next end.
    const auto listeners = _endListeners;
    for (const auto& listener : listeners) {
        listener(name);
        if (!self)
            return false;
    }
    // Replaying the same state raises the count too, so that also counts as an interruption.
    return _playCount == playCount;
}

}  // namespace engine
