/*
 * Adds an impulse to the common activation. The base class handles layer, body, children and
 * callbacks first, then the bottle is looked up on the body that landed; a body without a
 * BottleController gets no push.
 */
#include "game/objects/FanObject.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/controller/BottleController.h"

namespace Upright {

void FanObject::Describe(engine::TypeBuilder<FanObject>& t) {
    t.Inherit<InteractableObject>();
    t.Field("_foreDir", &FanObject::_foreDir);
    t.Field("_powerFore", &FanObject::_powerFore);
}

void FanObject::ActiveObject(engine::RigidBody* rigTrigger) {
    // Tested here as well as in the base: the base call only returns silently, and the push after
    // it would still be given.
    if (_isLockObject || _isActived)
        return;
    InteractableObject::ActiveObject(rigTrigger);
    if (rigTrigger)
        if (auto* bottle = rigTrigger->Owner().GetComponent<BottleController>())
            bottle->AddForceToBottle(_powerFore * _foreDir, engine::ForceMode::Impulse);
    _isActived = true;
}

// Cleared also when the base reset stopped early (start transform not yet recorded).
void FanObject::ResetObject() {
    InteractableObject::ResetObject();
    _isActived = false;
}

}  // namespace Upright
