#pragma once

#include <memory>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/di/Container.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/events/FloatGameEvent.h"
#include "sdk/ui/NormalUI.h"

namespace Upright {

class GameManager;

// The HUD while a level is played: the number of the level and of the next one at the two ends of a
// bar that shows how far the bottle has come towards the level's end. The bar follows the progress
// channel even while the HUD is hidden; each show starts it at 0.
//
// Under the next level's number, the finish's coin multiplier ("x2") when it is more than 1, so that a
// player knows from the first jump what landing on the finish is worth.
//
// Content fields: _levelProcessEvent (channel asset), _slLevelProcess (the bar: a Slider from 0 to 1,
// which holds the value in its range), _txtCurrentLevel, _txtNextLevel, _txtFinishBonus (texts),
// IsMultiUI.
class InGameUI : public MorvaneSdk::UI::NormalUI, public engine::Injectable {
  public:
    static constexpr const char* kLevelFormat = "{0}";
    static constexpr const char* kBonusFormat = "x{0}";

    static void Describe(engine::TypeBuilder<InGameUI>& t);

    void OnUiShow() override;
    // The slider holds the value in its range; a value that is not a number leaves it alone.
    void UpdateLevelProcess(float process);
    float LevelProcess() const { return _slLevelProcess ? _slLevelProcess->Value() : 0.0f; }

    const engine::Text* CurrentLevelText() const { return _txtCurrentLevel.Get(); }
    const engine::Text* NextLevelText() const { return _txtNextLevel.Get(); }
    const engine::Text* FinishBonusText() const { return _txtFinishBonus.Get(); }
    void DeclareInjected(engine::Injector& in) override;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<FloatGameEvent> _levelProcessEvent;
    engine::Handle<engine::Slider> _slLevelProcess;
    engine::Handle<engine::Text> _txtCurrentLevel;
    engine::Handle<engine::Text> _txtNextLevel;
    engine::Handle<engine::Text> _txtFinishBonus;
    engine::Handle<GameManager> _gameManager;
};

}  // namespace Upright
