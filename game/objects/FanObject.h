#pragma once

#include "game/objects/InteractableObject.h"

namespace Upright {

// Pushes the bottle that lands on it with one impulse (_powerFore × _foreDir), once per try. The push
// reaches the bottle only while the game is in Play; the fan counts as used either way.
class FanObject : public InteractableObject {
  public:
    static void Describe(engine::TypeBuilder<FanObject>& t);

    void ActiveObject(engine::RigidBody* rigTrigger) override;
    void ResetObject() override;

  private:
    engine::Vec3 _foreDir{0.0f};
    float _powerFore = 0.0f;
};

}  // namespace Upright
