#include "game/objects/ToasterObject.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/controller/BottleController.h"

namespace Upright {

void ToasterObject::ActiveObject(engine::RigidBody* rigTrigger) {
    if (_isLockObject || _isActived)
        return;
    InteractableObject::ActiveObject(rigTrigger);
    if (rigTrigger)
        if (auto* bottle = rigTrigger->Owner().GetComponent<BottleController>())
            bottle->TriggerToasterToJump();
    _isActived = true;
}

// Cleared also when the base reset stopped early (start transform not yet recorded).
void ToasterObject::ResetObject() {
    InteractableObject::ResetObject();
    _isActived = false;
}

}  // namespace Upright
