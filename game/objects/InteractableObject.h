#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactReceiver.h"
#include "game/interface/IInteractable.h"

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine

namespace Upright {

// The common life of every level object that reacts to the bottle: activation when the bottle lands
// on it (spreading to children and parent), a reset to the authored layout before each try, a start
// signal when play begins, an optional body held still until activation, and a layer switch.
class InteractableObject : public engine::Component, public engine::ContactReceiver, public IInteractable {
  public:
    static void Describe(engine::TypeBuilder<InteractableObject>& t);

    void ActiveObject(engine::RigidBody* rigTrigger) override;
    void ResetObject() override;
    void StartObject() override;
    virtual bool IsMovementObj();

    void ChangeLayer(int layer);
    void ResetStatusActived() { _isActived = false; }
    engine::SceneObject* MainObjCenterPoint() const { return _mainObjCenterPoint.Get(); }

    bool IsActived() const { return _isActived; }
    InteractableObject* ParrentObject() const { return _parrentObject.Get(); }

    engine::CallbackList _resetCallback;
    engine::CallbackList _startCallback;
    engine::CallbackList _activeCallback;

  protected:
    void OnCreate() override;
    void HoldBodyAtStart();

    bool _isLockObject = false;
    bool _isActived = false;
    engine::Handle<engine::RigidBody> _rigObj;
    engine::Handle<InteractableObject> _parrentObject;
    bool _isActivedEventToChildrent = false;
    std::vector<engine::Handle<InteractableObject>> _childrentObjects;
    bool _isCanChangeTranform = false;
    engine::Vec3 _positionStart{0.0f};
    engine::Quat _rotateStart = engine::kIdentityRotation;
    engine::Vec3 _scaleStart{1.0f};
    bool _isSaveAllTranform = false;
    engine::Handle<engine::SceneObject> _mainObjCenterPoint;
    bool _isChangeLayerToActived = false;
    int _defaultLayer = 0;
    int _activedLayer = 0;
    int _currentLayer = 0;
};

}  // namespace Upright
