#pragma once

#include "game/objects/InteractableObject.h"

namespace Upright {

// Launches the bottle that lands on it as a fresh jump, once per try.
class ToasterObject : public InteractableObject {
  public:
    static void Describe(engine::TypeBuilder<ToasterObject>& t) { t.Inherit<InteractableObject>(); }

    void ActiveObject(engine::RigidBody* rigTrigger) override;
    void ResetObject() override;
};

}  // namespace Upright
