/*
 * Animates Euler angles, reading the start in Begin and writing through the setter in Apply. Begin
 * prepares both angles and quaternions, and the mode decides which pair Apply interpolates.
 */
#include "engine/tween/EulerTween.h"

namespace engine {

EulerTween::EulerTween(Getter get, Setter set, Vec3 endDegrees, double duration, RotateMode mode)
    : TweenCore(duration), _get(std::move(get)), _set(std::move(set)), _end(endDegrees), _mode(mode) {}

void EulerTween::Begin() {
    const Vec3 reading = _get();
    _from = Vec3(WrapDegrees(reading.x), WrapDegrees(reading.y), WrapDegrees(reading.z));
    // Relative offsets add to the wrapped reading: a start of -90 becomes 270, and +45 targets
    // 315.
    _to = IsRelative() ? _from + _end : _end;
    _fromRotation = EulerToQuat(_from);
    _toRotation = EulerToQuat(_to);
    if (glm::dot(_fromRotation, _toRotation) < 0.0f)
        _toRotation = -_toRotation;  // same orientation, the other way round: the short way
}

void EulerTween::Apply(float progress) {
    // The end points skip the quaternions, whose readings could be different angles for the same
    // orientation.
    if (progress == 1.0f)
        _set(_to);
    else if (progress == 0.0f)
        _set(_from);
    else if (_mode == RotateMode::Beyond360)
        _set(_from + (_to - _from) * progress);
    else
        _set(QuatToEuler(glm::slerp(_fromRotation, _toRotation, progress)));
}

void EulerTween::DropAccessors() {
    _get = nullptr;
    _set = nullptr;
}

}  // namespace engine
