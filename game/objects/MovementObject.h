#pragma once

#include "engine/tween/Ease.h"
#include "game/objects/InteractableObject.h"

namespace Upright {

// A platform that travels to _endPoint at _speed and carries the bottle standing on it. Auto-moving
// platforms go back and forth from every start of play; the others travel once, on landing. It never
// stays active: every landing activates it again. Movement needs _isCanChangeTranform, an end point and
// a positive speed; a platform without the last two is reported at creation and stays where it is.
//
// The end point may be a child of the platform (so that a prefab carries it): its world position is
// then taken at creation, since it travels with the platform afterwards.
//
// Content fields (besides the common ones): _isAutoMove, _moveEase, _speed, _endPoint.
class MovementObject : public InteractableObject {
  public:
    static void Describe(engine::TypeBuilder<MovementObject>& t);

    void ActiveObject(engine::RigidBody* rigTrigger) override;
    void ResetObject() override;
    void StartObject() override;
    bool IsMovementObj() override { return true; }
    void OnContactEnd(const engine::Contact& contact) override;

    void MovementOnlyOnce();
    void AutoMovement();

    float DurationMove() const { return _durationMove; }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    bool CanTravel() const;
    engine::Vec3 EndPosition() const;
    void KillMovement();
    // Starts the travel to the end point; loops back and forth when loops is -1.
    void Travel(int loops);

    bool _isAutoMove = false;
    engine::Ease _moveEase = engine::Ease::Linear;
    float _speed = 0.0f;
    engine::Handle<engine::SceneObject> _endPoint;
    float _durationMove = 0.0f;

    bool _isEndPointCarried = false;
    engine::Vec3 _endPositionAtCreation{0.0f};
};

}  // namespace Upright
