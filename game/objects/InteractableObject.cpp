/*
 * Carries the shared state of level objects through creation, activation and reset. Creation
 * records the start transform and links children to their parent; activation sets _isActived,
 * frees the body and passes the landing on; reset undoes this and clears the flag. Subclasses
 * extend these steps by calling the base versions, and several repeat the activation test before
 * their own effects.
 */
#include "game/objects/InteractableObject.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

namespace Upright {

void InteractableObject::Describe(engine::TypeBuilder<InteractableObject>& t) {
    t.Field("_isLockObject", &InteractableObject::_isLockObject);
    t.Field("_rigObj", &InteractableObject::_rigObj);
    t.Field("_isActivedEventToChildrent", &InteractableObject::_isActivedEventToChildrent);
    t.Field("_childrentObjects", &InteractableObject::_childrentObjects);
    t.Field("_isCanChangeTranform", &InteractableObject::_isCanChangeTranform);
    t.Field("_mainObjCenterPoint", &InteractableObject::_mainObjCenterPoint);
    t.Field("_isChangeLayerToActived", &InteractableObject::_isChangeLayerToActived);
    t.Field("_defaultLayer", &InteractableObject::_defaultLayer);
    t.Field("_activedLayer", &InteractableObject::_activedLayer);
    t.Field("_resetCallback", &InteractableObject::_resetCallback);
    t.Field("_startCallback", &InteractableObject::_startCallback);
    t.Field("_activeCallback", &InteractableObject::_activeCallback);
    t.Method("ResetStatusActived", &InteractableObject::ResetStatusActived);
    t.Method("ChangeLayer", &InteractableObject::ChangeLayer);
}

void InteractableObject::OnCreate() {
    if (_isCanChangeTranform) {
        const engine::Transform& transform = GetTransform();
        _positionStart = transform.Position();
        _rotateStart = transform.Rotation();
        _scaleStart = transform.LocalScale();
        _isSaveAllTranform = true;
        // Kinematic, so gravity and contacts cannot move the body away from the recorded start
        // before activation.
        if (_rigObj)
            _rigObj->SetIsKinematic(true);
    }
    // Gives each child the way back, so that a landing on the child reaches this object too. A
    // child listed by several objects keeps the last one created.
    for (auto& child : _childrentObjects)
        if (child)
            child->_parrentObject = this;
}

void InteractableObject::ActiveObject(engine::RigidBody* rigTrigger) {
    if (_isLockObject || _isActived)
        return;
    if (_isChangeLayerToActived)
        ChangeLayer(_activedLayer);
    // Set before spreading: a chain that comes back here stops.
    _isActived = true;
    if (_rigObj)
        _rigObj->SetIsKinematic(false);
    if (_isActivedEventToChildrent) {
        for (auto& child : _childrentObjects)
            if (child)
                child->ActiveObject(rigTrigger);
    }
    // The parent is told whatever _isActivedEventToChildrent says. If A spreads to plain children
    // B and C, a landing on B activates A, which skips B and activates C; the callbacks then run
    // in the order C, A, B.
    if (_parrentObject)
        _parrentObject->ActiveObject(rigTrigger);
    if (_activeCallback.HasListeners())
        _activeCallback.Invoke();
}

void InteractableObject::ResetObject() {
    if (_isChangeLayerToActived)
        ChangeLayer(_defaultLayer);
    if (_isCanChangeTranform) {
        // With no recorded start there is nothing to go back to. The return also skips the
        // children, the reset callback and the clearing of _isActived.
        if (!_isSaveAllTranform)
            return;
        engine::Transform& transform = GetTransform();
        transform.SetPosition(_positionStart);
        transform.SetRotation(_rotateStart);
        transform.SetLocalScale(_scaleStart);
        // Comes after the transform is restored, because the body snaps to wherever the transform
        // is now.
        if (_rigObj)
            HoldBodyAtStart();
    }
    for (auto& child : _childrentObjects)
        if (child)
            child->ResetObject();
    if (_resetCallback.HasListeners())
        _resetCallback.Invoke();
    _isActived = false;
}

// The body jumps back: moved there as a kinematic body it would sweep up from where it fell, at
// tens of metres a second, through whatever stands at the start now (a revived bottle) and throw it.
void InteractableObject::HoldBodyAtStart() {
    _rigObj->SetIsKinematic(true);
    _rigObj->SetVelocity(engine::Vec3(0.0f));
    _rigObj->SetAngularVelocity(engine::Vec3(0.0f));
    _rigObj->SnapToTransform();
}

void InteractableObject::StartObject() {
    if (_startCallback.HasListeners())
        _startCallback.Invoke();
}

// True when a moving platform sits anywhere below, since MovementObject answers true itself. The
// child lists must not form a loop: neither this search nor ResetObject marks objects it has
// visited.
bool InteractableObject::IsMovementObj() {
    for (auto& child : _childrentObjects)
        if (child && child->IsMovementObj())
            return true;
    return false;
}

void InteractableObject::ChangeLayer(int layer) {
    if (layer == _currentLayer)
        return;
    Owner().SetLayer(layer);
    _currentLayer = layer;
}

}  // namespace Upright
