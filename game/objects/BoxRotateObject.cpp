/*
 * Drives a block that waits, turns by a relative tween and stays turned until it is reset.
 * ActiveObject starts the wait as a routine, RunAniRotate starts the tween, and OnContactEnd can
 * cancel only between the two. _isRuAniRotate stays set after the turn has ended; ResetObject is
 * what clears it.
 */
#include "game/objects/BoxRotateObject.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact.h"
#include "engine/routines/Routines.h"
#include "engine/routines/WaitForSeconds.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/objects/AudioObjectController.h"

namespace Upright {

namespace {
constexpr const char* kBottleTag = "Bottle";
}

void BoxRotateObject::Describe(engine::TypeBuilder<BoxRotateObject>& t) {
    t.Inherit<InteractableObject>();
    t.Field("_rotateTarget", &BoxRotateObject::_rotateTarget);
    t.Field("_newRotate", &BoxRotateObject::_newRotate);
    t.Field("_durationRotate", &BoxRotateObject::_durationRotate);
    t.Field("_rotateEase", &BoxRotateObject::_rotateEase);
    t.Field("_delayToRotate", &BoxRotateObject::_delayToRotate);
    t.Field("_audioObjCtrl", &BoxRotateObject::_audioObjCtrl);
    t.Field("_clipStart", &BoxRotateObject::_clipStart);
    t.Field("_clipEnd", &BoxRotateObject::_clipEnd);
}

void BoxRotateObject::OnCreate() {
    InteractableObject::OnCreate();
    // Taken once, before any turn, as the rotation that ResetObject writes back.
    if (_rotateTarget)
        _targetRotateStart = _rotateTarget->GetTransform().Rotation();
    else
        engine::Log::Warning("BoxRotateObject '" + Owner().Name() +
                             "': no _rotateTarget; the block never turns");
}

void BoxRotateObject::OnDestroy() {
    KillRotateTween();
}

void BoxRotateObject::KillRotateTween() {
    // The transform is the key: RunAniRotate starts its tween on the same one.
    if (_rotateTarget)
        GetWorld().Service<engine::TweenManager>().KillByTarget(&_rotateTarget->GetTransform());
}

void BoxRotateObject::ActiveObject(engine::RigidBody* rigTrigger) {
    // While _isActived is set, another landing neither restarts the wait nor reaches the base
    // class.
    if (_isLockObject || _isActived)
        return;
    InteractableObject::ActiveObject(rigTrigger);
    StopRotateDelay();
    if (_isCanChangeTranform)
        _rotateDelay = engine::Routines::Start(this, RunAniRotateDelay());
}

engine::Routine BoxRotateObject::RunAniRotateDelay() {
    co_await engine::WaitForSeconds{_delayToRotate};
    RunAniRotate();
}

void BoxRotateObject::RunAniRotate() {
    PlayAudlioClip(_clipStart);
    // Set before the target is checked, so leaving the block no longer re-arms it even when there
    // is nothing to turn.
    _isRuAniRotate = true;
    if (!_rotateTarget)
        return;
    // SetRelative makes _newRotate an offset: a target at 30 degrees about an axis, given 90 about
    // the same axis, ends at 120.
    engine::Tweens::RotateLocal(_rotateTarget->GetTransform(), _newRotate, _durationRotate)
        .SetRelative()
        .SetEase(_rotateEase)
        .OnComplete([this, self = engine::Handle<BoxRotateObject>(this)] {
            // The handle is tested before a member is touched, in case the block is gone when the
            // tween ends.
            if (self)
                PlayAudlioClip(_clipEnd);
        });
}

// Only a bottle that leaves while the block still waits cancels the turn.
void BoxRotateObject::OnContactEnd(const engine::Contact& contact) {
    if (_isLockObject || _isRuAniRotate || !contact.OtherBodyObject().CompareTag(kBottleTag))
        return;
    StopRotateDelay();
    _isActived = false;
}

// A pending wait or a running turn is stopped first: left running, it would turn the block away from
// its start again during the next try.
void BoxRotateObject::ResetObject() {
    StopRotateDelay();
    KillRotateTween();
    InteractableObject::ResetObject();
    _isRuAniRotate = false;
    // Skipped when _isSaveAllTranform is off; the next turn then adds to whatever rotation the
    // target has.
    if (_isSaveAllTranform && _rotateTarget)
        _rotateTarget->GetTransform().SetRotation(_targetRotateStart);
    if (_audioObjCtrl)
        _audioObjCtrl->StopAudio();
}

void BoxRotateObject::PlayAudlioClip(const std::shared_ptr<engine::AudioClip>& clip) {
    // Clip and controller are both optional; if one is missing, the turn goes on without the
    // sound.
    if (clip && _audioObjCtrl)
        _audioObjCtrl->PlayAudioClip(clip);
}

void BoxRotateObject::StopRotateDelay() {
    _rotateDelay.Stop();
    _rotateDelay = engine::RoutineHandle();
}

}  // namespace Upright
