#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// One key of an animated value: at `time` seconds into the state the value is `value`; values
// between keys are interpolated linearly, before the first key / after the last they hold.
struct AnimationKey {
    float time = 0.0f;
    Vec3 value{0.0f};
    static void Describe(TypeBuilder<AnimationKey>& t);
};

// A named state of an Animator: how long it runs, whether it loops, what it moves and the event
// raised at its end. Moved values are offsets from the object's pose when the animator was created:
// _position adds to the local position, _rotation (Euler degrees, interpolated as angles so that a
// key of 360 makes a full turn) turns after the local rotation, about the object's own axes, and
// _scale multiplies the local scale. An empty key list leaves that value alone. Keys are sorted by
// time when the animator is created.
struct AnimatorState {
    std::string _name;
    float _duration = 1.0f;
    bool _loop = false;
    std::vector<AnimationKey> _position;
    std::vector<AnimationKey> _rotation;
    std::vector<AnimationKey> _scale;
    // Raised once each time the state reaches its end (every cycle when looping); empty: none.
    std::string _endEvent;
    int _endEventInt = 0;
    // A state to go on with after the end (not looping); empty: hold the last pose.
    std::string _next;
    static void Describe(TypeBuilder<AnimatorState>& t);
};

// A small state machine of named, keyed states. Content fields: _states, _defaultState (played
// when the animator is created; empty: none), _replayOnEnable [false] (play _defaultState from its
// beginning each time the object becomes active again: a screen's entry animation), _unscaledTime
// (advance on real time, for screens that animate while the game is paused).
//
// Play(name) starts the state at its beginning at once, also when it is already playing. At a
// state's end its event goes to every AnimationEventReceiver on the object and then to the
// OnStateEnd listeners. Playing an unknown name logs a warning and changes nothing.
class Animator : public Component {
  public:
    static void Describe(TypeBuilder<Animator>& t);

    void Play(const std::string& name);
    bool HasState(const std::string& name) const;
    // The state playing or holding its end; "" before any.
    const std::string& CurrentState() const;
    // Seconds into the current state.
    float StateTime() const { return _time; }
    // Multiplies the time the states advance by (1: as authored; 2: twice as fast). The animator's
    // "speed" parameter, which a caller sets to stretch a state over a chosen duration.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    bool IsFinished() const { return _finished; }

    // Called with the state's name each time a state reaches its end.
    void AddStateEndListener(std::function<void(const std::string&)> listener);

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

  private:
    const AnimatorState* Find(const std::string& name) const;
    int IndexOf(const std::string& name) const;
    void CaptureBasePose();
    void Start(int index);
    void Advance(float seconds);
    void Apply();
    // Raises the current state's end; false when a receiver or listener played another state or
    // destroyed the animator, which ends this frame's work.
    bool ReachEnd();

    std::vector<AnimatorState> _states;
    std::string _defaultState;
    bool _replayOnEnable = false;
    bool _unscaledTime = false;
    float _speed = 1.0f;

    int _current = -1;
    float _time = 0.0f;
    bool _finished = false;
    // Counts Play calls, so that an end raised mid-frame can tell it was interrupted.
    uint64_t _playCount = 0;
    bool _baseCaptured = false;
    Vec3 _basePosition{0.0f};
    Quat _baseRotation = kIdentityRotation;
    Vec3 _baseScale{1.0f};
    std::vector<std::function<void(const std::string&)>> _endListeners;
};

}  // namespace engine
