/*
 * Drives the blades and the gust from one value, _spin. Each update picks the idle or full speed
 * by the bottle's distance along x, moves _spin toward it at a limited rate, and turns the blades
 * by it. The gust follows whether _spin has reached full speed.
 */
#include "game/objects/FanTell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"
#include "game/controller/BottleController.h"

namespace Upright {

void FanTell::Describe(engine::TypeBuilder<FanTell>& t) {
    t.Field("_blades", &FanTell::_blades);
    t.Field("_gust", &FanTell::_gust);
    t.Field("_reach", &FanTell::_reach);
    t.Field("_idleTurns", &FanTell::_idleTurns);
    t.Field("_fullTurns", &FanTell::_fullTurns);
    t.Field("_spinUpTime", &FanTell::_spinUpTime);
}

void FanTell::OnCreate() {
    if (_blades)
        _bladesRest = _blades->GetTransform().LocalRotation();
    _spin = _idleTurns;
}

bool FanTell::IsSpunUp() const {
    return _spin >= _fullTurns - 1e-3f;
}

// Within reach: the bottle is above the fan or at most _reach before it, on the way in.
bool FanTell::BottleWithinReach() {
    if (!_bottle) {
        const auto bottles = GetWorld().FindComponents<BottleController>();
        // With no bottle in the world yet the fan idles, and the search runs again next update; a
        // found bottle is kept in _bottle.
        if (bottles.empty())
            return false;
        _bottle = bottles.front();
    }
    // Positive while the bottle is at smaller x than the fan: fan at 10, bottle at 6 gives 4,
    // within the default reach of 4.5.
    const float ahead = GetTransform().Position().x - _bottle->GetTransform().Position().x;
    return ahead > -0.6f && ahead < _reach;
}

void FanTell::OnUpdate() {
    const float delta = static_cast<float>(GetWorld().GetTime().DeltaTime());
    const float target = BottleWithinReach() ? _fullTurns : _idleTurns;
    // The defaults give (2.2 - 0.3) / 0.5 = 3.8, so a 0.02 s frame changes _spin by 0.076. With no
    // spin-up time the huge rate makes the clamp below land on the target in one ordinary frame.
    const float rate = _spinUpTime > 0.0f ? (_fullTurns - _idleTurns) / _spinUpTime : 1e9f;
    _spin = _spin < target ? std::min(target, _spin + rate * delta) : std::max(target, _spin - rate * delta);
    _angle = std::fmod(_angle + 360.0f * _spin * delta, 360.0f);
    if (_blades)
        _blades->GetTransform().SetLocalRotation(_bladesRest *
                                                 engine::EulerToQuat(engine::Vec3(0.0f, 0.0f, -_angle)));
    const bool gust = IsSpunUp();
    // Play and Stop are called only when the state changes, not on every frame.
    if (engine::ParticleEffect* effect = _gust.Get(); effect && gust != _gusting) {
        if (gust)
            effect->Play();
        else
            effect->Stop();
    }
    _gusting = gust;
}

}  // namespace Upright
