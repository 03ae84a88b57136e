#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/tween/Ease.h"
#include "game/objects/InteractableObject.h"

namespace Upright {

class AudioObjectController;

// A block that turns some time after the bottle lands on it. A bottle that leaves before the wait is
// over cancels the turn and re-arms the block; once the turn has started only a reset re-arms it.
// The block turns only when it may change its transform (_isCanChangeTranform).
//
// Content fields (besides the common ones): _rotateTarget, _newRotate (Euler degrees added to the
// target's local rotation), _durationRotate, _rotateEase, _delayToRotate, _audioObjCtrl, _clipStart,
// _clipEnd.
class BoxRotateObject : public InteractableObject {
  public:
    static void Describe(engine::TypeBuilder<BoxRotateObject>& t);

    void ActiveObject(engine::RigidBody* rigTrigger) override;
    void ResetObject() override;
    void OnContactEnd(const engine::Contact& contact) override;

    engine::Routine RunAniRotateDelay();
    void RunAniRotate();
    void PlayAudlioClip(const std::shared_ptr<engine::AudioClip>& clip);

    bool IsRuAniRotate() const { return _isRuAniRotate; }
    bool IsWaitingToRotate() const { return _rotateDelay.IsRunning(); }
    float DelayToRotate() const { return _delayToRotate; }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void StopRotateDelay();
    void KillRotateTween();

    engine::Handle<engine::SceneObject> _rotateTarget;
    engine::Quat _targetRotateStart = engine::kIdentityRotation;
    engine::Vec3 _newRotate{0.0f};
    float _durationRotate = 0.0f;
    engine::Ease _rotateEase = engine::Ease::Linear;
    float _delayToRotate = 0.0f;
    engine::Handle<AudioObjectController> _audioObjCtrl;
    std::shared_ptr<engine::AudioClip> _clipStart;
    std::shared_ptr<engine::AudioClip> _clipEnd;
    engine::RoutineHandle _rotateDelay;
    bool _isRuAniRotate = false;
};

}  // namespace Upright
