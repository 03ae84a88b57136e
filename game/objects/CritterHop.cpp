/*
 * Moves a body up and down along half a sine wave per hop, driven by the horizontal distance its
 * owner covered since the last frame.
 */
#include "game/objects/CritterHop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Upright {

void CritterHop::Describe(engine::TypeBuilder<CritterHop>& t) {
    t.Field("_body", &CritterHop::_body);
    t.Field("_hopHeight", &CritterHop::_hopHeight);
    t.Field("_hopLength", &CritterHop::_hopLength);
}

void CritterHop::OnCreate() {
    if (_body)
        _restPosition = _body->GetTransform().LocalPosition();
    // Starts from the current place, so the first frame does not count the distance from the
    // origin.
    _lastPosition = GetTransform().Position();
}

void CritterHop::OnLateUpdate() {
    if (!_body || !(_hopLength > 0.0f))
        return;
    const engine::Vec3 position = GetTransform().Position();
    const float covered = std::hypot(position.x - _lastPosition.x, position.z - _lastPosition.z);
    _lastPosition = position;
    const float fraction = _phase - std::floor(_phase);
    // When the critter stands, a begun hop is finished at four hops per second: from a fraction of
    // 0.25 that takes about 0.19 s. The cap at 1 lands on a whole number, where the lift is zero.
    if (covered > 1e-4f)
        _phase += covered / _hopLength;
    else if (fraction > 0.0f)
        _phase = std::floor(_phase) + std::min(1.0f, fraction + 4.0f * static_cast<float>(GetWorld().GetTime().DeltaTime()));
    // With a hop length of 0.3, 0.15 covered gives a phase of 0.5 and the full _hopHeight.
    const float lift = _hopHeight * std::sin(std::numbers::pi_v<float> * (_phase - std::floor(_phase)));
    _body->GetTransform().SetLocalPosition(_restPosition + engine::Vec3(0.0f, lift, 0.0f));
}

}  // namespace Upright
