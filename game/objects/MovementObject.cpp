/*
 * Moves the platform by a tween on its own transform. Creation checks the settings and works out
 * the duration; the start of play or a landing then calls Travel. Travel, reset and destruction
 * all kill the running tween first, so two travels never compete for the transform. A landing also
 * makes the bottle follow the platform, and the end of contact releases it.
 */
#include "game/objects/MovementObject.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/controller/BottleController.h"

namespace Upright {

void MovementObject::Describe(engine::TypeBuilder<MovementObject>& t) {
    t.Inherit<InteractableObject>();
    t.Field("_isAutoMove", &MovementObject::_isAutoMove);
    t.Field("_moveEase", &MovementObject::_moveEase);
    t.Field("_speed", &MovementObject::_speed);
    t.Field("_endPoint", &MovementObject::_endPoint);
}

void MovementObject::OnCreate() {
    InteractableObject::OnCreate();
    if (!_endPoint) {
        engine::Log::Error("MovementObject '" + Owner().Name() + "': no _endPoint; the platform stays still");
        return;
    }
    // Written as a negated test so that NaN is caught as well as zero and negative speeds;
    // isfinite catches infinity.
    if (!(_speed > 0.0f) || !std::isfinite(_speed)) {
        engine::Log::Error("MovementObject '" + Owner().Name() + "': _speed must be positive, got " +
                           std::to_string(_speed) + "; the platform stays still");
        return;
    }
    _endPositionAtCreation = _endPoint->GetTransform().Position();
    // Walks from the end point up through its parents, so it counts as carried at any depth below
    // the platform.
    for (const engine::SceneObject* up = _endPoint.Get(); up; up = up->Parent())
        if (up == &Owner())
            _isEndPointCarried = true;
    // Measured once, from the authored start: 6 units at speed 2 take 3 s.
    _durationMove = glm::length(_endPositionAtCreation - GetTransform().Position()) / _speed;
}

void MovementObject::OnDestroy() {
    KillMovement();
}

bool MovementObject::CanTravel() const {
    return _endPoint && _speed > 0.0f && std::isfinite(_speed);
}

engine::Vec3 MovementObject::EndPosition() const {
    return _isEndPointCarried ? _endPositionAtCreation : _endPoint->GetTransform().Position();
}

void MovementObject::KillMovement() {
    // No tween is stored here; the transform is the key by which the manager finds it.
    GetWorld().Service<engine::TweenManager>().KillByTarget(&GetTransform());
}

void MovementObject::Travel(int loops) {
    KillMovement();
    if (!CanTravel())
        return;
    engine::Tween tween =
        engine::Tweens::Move(GetTransform(), EndPosition(), _durationMove).SetEase(_moveEase);
    if (loops != 1)
        tween.SetLoops(loops, engine::LoopType::Yoyo);
}

void MovementObject::StartObject() {
    InteractableObject::StartObject();
    // The base records the start transform only when _isCanChangeTranform is set; without it a
    // reset could not bring a moved platform back.
    if (_isCanChangeTranform && _isAutoMove)
        AutoMovement();
}

void MovementObject::AutoMovement() {
    Travel(-1);
}

void MovementObject::MovementOnlyOnce() {
    Travel(1);
}

void MovementObject::ActiveObject(engine::RigidBody* rigTrigger) {
    if (_isLockObject || _isActived)
        return;
    InteractableObject::ActiveObject(rigTrigger);
    if (rigTrigger) {
        if (auto* bottle = rigTrigger->Owner().GetComponent<BottleController>()) {
            bottle->SetFollow(&GetTransform());
            if (_isCanChangeTranform && !_isAutoMove)
                MovementOnlyOnce();
        }
    }
    // The base call set the flag, which stopped chains coming back during the spread. Cleared now,
    // it lets the next landing through, so the bottle follows again.
    _isActived = false;
}

void MovementObject::OnContactEnd(const engine::Contact& contact) {
    if (engine::RigidBody* body = contact.OtherBody())
        if (auto* bottle = body->Owner().GetComponent<BottleController>())
            bottle->SetFollow(nullptr);
}

// The travel stops before the base reset puts the platform back at its start.
void MovementObject::ResetObject() {
    KillMovement();
    InteractableObject::ResetObject();
    _isActived = false;
}

}  // namespace Upright
