#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleEffect;
class SceneObject;
}  // namespace engine

namespace Upright {

class BottleController;

// Shows what a fan will do before it does it: its blades turn slowly while the bottle is far and spin
// up as the bottle comes within reach (before it lands and is pushed), and a gust of air streams out
// along the push while they run fast. Looks only: the push is the fan's own, unchanged.
//
// Content fields: _blades (turned about their local z), _gust (played while spun up), _reach (m
// before the fan from which it spins up [4.5]), _idleTurns / _fullTurns (per second [0.3 / 2.2]),
// _spinUpTime (seconds from idle to full [0.5]).
class FanTell : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<FanTell>& t);

    // Blade turns per second now.
    float Spin() const { return _spin; }
    bool IsSpunUp() const;

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    bool BottleWithinReach();

    engine::Handle<engine::SceneObject> _blades;
    engine::Handle<engine::ParticleEffect> _gust;
    float _reach = 4.5f;
    float _idleTurns = 0.3f;
    float _fullTurns = 2.2f;
    float _spinUpTime = 0.5f;

    engine::Handle<BottleController> _bottle;
    engine::Quat _bladesRest = engine::kIdentityRotation;
    float _spin = 0.0f;
    float _angle = 0.0f;  // degrees the blades have turned, kept within one turn
    bool _gusting = false;
};

}  // namespace Upright
