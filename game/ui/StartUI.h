#pragma once

#include <optional>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "game/events/IntGameEvent.h"
#include "sdk/ui/NormalUI.h"

namespace Upright {

class AudioManager;
class CanvasManager;

// The screen up while the level waits for the first tap (state Start). A tap anywhere on it starts
// the level with the first jump; the shop button opens the skin shop, and its badge says that 1000
// coins are there for a random unlock. It also starts the tutorial steps that belong here: the
// first-jump hint on level 0 and the pointer to the shop button on levels 3 and 5.
//
// Content fields: _coinChangeEvent (channel asset), _btnTapToStart (the tap-to-start area, a
// button over the whole screen under the others), _btnSkinUI, _titleObj, _notifyObj, _handObj
// (refs), IsMultiUI.
class StartUI : public MorvaneSdk::UI::NormalUI, public engine::Injectable {
  public:
    static constexpr int kUnlockPrice = 1000;

    static void Describe(engine::TypeBuilder<StartUI>& t);
    void DeclareInjected(engine::Injector& in) override;

    void OnUiShow() override;
    void OnCloseUI() override;

    // The tap-to-start area's click.
    void StartUI_Click();
    void BtnSkinUiClick();
    void CoinChange(int coin);

    bool IsShowSkinUI() const { return _isShowSkinUI; }
    bool IsShowTutorialUI() const { return _isShowTutorialUI; }

    const engine::Button* SkinButton() const { return _btnSkinUI.Get(); }
    const engine::SceneObject* NotifyObject() const { return _notifyObj.Get(); }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void CheckShowTutorial();
    void CloseTutorial();
    // The tutorial screen, with or without the callbacks that hide the hand while it is up.
    void ShowTutorial(bool hideHand);
    // The tutorial screen just obtained shows the item of this step (none: of the step setting)
    // with its hole on the target.
    void PointTutorial(std::optional<int> step, engine::SceneObject* target);
    engine::SceneObject* SkinButtonObject() const;
    static void SetVisible(const engine::Handle<engine::SceneObject>& object, bool visible);

    engine::Handle<CanvasManager> _canvasManager;
    engine::Handle<AudioManager> _audioManager;
    std::shared_ptr<IntGameEvent> _coinChangeEvent;
    engine::Handle<engine::Button> _btnTapToStart;
    engine::Handle<engine::Button> _btnSkinUI;
    engine::Handle<engine::SceneObject> _titleObj;
    bool _isShowSkinUI = false;
    engine::Handle<MorvaneSdk::UI::BaseUI> _tutorialUI;
    bool _isShowTutorialUI = false;
    engine::Handle<engine::SceneObject> _notifyObj;
    engine::Handle<engine::SceneObject> _handObj;

    engine::UiEvent<>::ListenerId _tapListener = 0;
    engine::UiEvent<>::ListenerId _skinListener = 0;
};

}  // namespace Upright
