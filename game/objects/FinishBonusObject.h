#pragma once

#include "engine/di/Container.h"
#include "game/objects/InteractableObject.h"

namespace Upright {

class GameManager;

// The finish: landing on it hands the game manager its reward multiplier and wins the level.
class FinishBonusObject : public InteractableObject, public engine::Injectable {
  public:
    static void Describe(engine::TypeBuilder<FinishBonusObject>& t);
    void DeclareInjected(engine::Injector& in) override;

    void ActiveObject(engine::RigidBody* rigTrigger) override;
    void ResetObject() override;

    float MutilBonus() const { return _mutilBonus; }

  protected:
    void OnCreate() override;

  private:
    engine::Handle<GameManager> _gameManager;
    float _mutilBonus = 1.0f;
};

}  // namespace Upright
