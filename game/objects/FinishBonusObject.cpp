/*
 * Turns a landing into a win: the reward multiplier goes to the game manager, the win is declared,
 * the bottle's win sound plays, and the common activation runs last. The manager comes by
 * injection at creation; without it the sound and the activation still happen.
 */
#include "game/objects/FinishBonusObject.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Injector.h"
#include "engine/physics/RigidBody.h"
#include "game/controller/BottleAudioController.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/GameManager.h"

namespace Upright {

void FinishBonusObject::Describe(engine::TypeBuilder<FinishBonusObject>& t) {
    t.Inherit<InteractableObject>();
    t.Field("_mutilBonus", &FinishBonusObject::_mutilBonus);
}

void FinishBonusObject::DeclareInjected(engine::Injector& in) {
    in.Fill(_gameManager);
}

void FinishBonusObject::OnCreate() {
    Inject(*this, GameScope::Global);
    InteractableObject::OnCreate();
}

void FinishBonusObject::ActiveObject(engine::RigidBody* rigTrigger) {
    // The base has the same test, but it runs last; without this one a second landing would
    // declare the win again.
    if (_isLockObject || _isActived)
        return;
    // The multiplier is in place before the win is declared: the win screen reads it.
    if (_gameManager) {
        _gameManager->ChangeRewardMultiBonus(_mutilBonus);
        _gameManager->WinGame();
    }
    if (rigTrigger)
        if (auto* audio = rigTrigger->Owner().GetComponent<BottleAudioController>())
            audio->PlaySoundWin();
    InteractableObject::ActiveObject(rigTrigger);
}

void FinishBonusObject::ResetObject() {
    InteractableObject::ResetObject();
    // The base can return before clearing the flag, when no start transform was recorded; cleared
    // here, the finish can be won on the next try.
    _isActived = false;
}

}  // namespace Upright
