#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Drives a rotation given as Euler angles in degrees (see Math.h for their order) through a getter
// and a setter, so that anything with an orientation can be turned: a transform, a physics body.
// The getter's angles are read, each wrapped into [0, 360), when the tween begins; relative mode adds
// `endDegrees` to them. The setter receives Euler angles: with Beyond360 the unwrapped interpolation
// (z -185 halfway from 10 to -360), with Shortest the readings of the spherical interpolation. The
// last value set is the target exactly as written.
class EulerTween final : public TweenCore {
  public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(Vec3)>;

    EulerTween(Getter get, Setter set, Vec3 endDegrees, double duration, RotateMode mode);

  protected:
    void Begin() override;
    void Apply(float progress) override;
    void DropAccessors() override;

  private:
    Getter _get;
    Setter _set;
    Vec3 _end;
    RotateMode _mode;
    Vec3 _from{0.0f};
    Vec3 _to{0.0f};
    Quat _fromRotation = kIdentityRotation;
    Quat _toRotation = kIdentityRotation;
};

}  // namespace engine
