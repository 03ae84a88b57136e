#pragma once

#include <memory>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/CutoutTouchFilter.h"
#include "game/events/GameState.h"
#include "game/events/GameStateEvent.h"
#include "game/ui/TutorialItemUI.h"
#include "sdk/ui/NormalUI.h"

namespace Upright {

class BottleController;
class CanvasManager;
class GameManager;

// The first-run tutorial: an overlay over the screen of the moment that darkens it and cuts a hole
// over the one control the player is to use next. The start, win and shop screens decide when a
// step is due and which control to point at, and move the step on; this screen shows the step's
// item (one per step, by the step setting), settles its hole onto the control, and answers the
// controls that end some steps on the overlay itself. It also teaches the double jump: the game
// stands still (time scale 0) with the bottle in a hole until the player taps it, and the bottle
// then makes the double jump.
//
// The screen is in the normal layer with the screens it points into, and draws over them with a
// canvas of its own. From step 2 on a screen-wide touch filter lets touches through the hole only;
// steps 0 and 1 leave the screen under it to the player.
//
// Content fields: _gameStateEvent (channel asset), _unMaskRaycashFiter (the screen-wide touch
// filter), _listTutorials (one TutorialItemUI per step), _doubleJumpTut (the lesson's item),
// _affterDoubleJump (the hint left up until the level is won), and the controls that end steps on
// the overlay: _btnReward1000Coin (step 1), _btnSkipRewardCoin (step 4), _btnSkipTryTrail (step 7),
// _btnDoubleJump (the lesson).
class TutorialUI : public MorvaneSdk::UI::NormalUI, public engine::Injectable {
  public:
    static constexpr int kStepFirstJump = 0;
    static constexpr int kStepReward1000Coin = 1;
    static constexpr int kStepFreeCoins = 4;
    static constexpr int kStepFreeCoinsDone = 5;
    static constexpr int kStepTryTrail = 7;
    static constexpr int kStepCompleted = 8;
    // From this step on, touches reach only the highlighted hole.
    static constexpr int kFirstFilteredStep = 2;

    static void Describe(engine::TypeBuilder<TutorialUI>& t);
    void DeclareInjected(engine::Injector& in) override;

    void OnUiShow() override;
    // Shows the current step's item with its hole moving onto the target (none: no highlight).
    void LoadTutorial(engine::SceneObject* tartgetPos);
    void SetCurrentStepShow(int id) { _tutorialStepId = id; }
    int CurrentStepShow() const { return _tutorialStepId; }

    void TutorialTepReward1000CoinCompleted();
    void TutorialWatchAdsRewardCoinCompleted();
    void TutorialWatchAdstryTrailCompleted();
    void ShowTutotialDoubleJump();
    void TutDoubleJumpCompleted();

    // What the player sees and where a player (or a script) presses.
    const TutorialItemUI* ShownItem() const;
    const engine::CutoutTouchFilter* TouchFilter() const { return _unMaskRaycashFiter.Get(); }
    bool IsTouchFilterShown() const;
    bool IsDoubleJumpShown() const;
    bool IsAfterDoubleJumpShown() const;
    const engine::SceneObject* AfterDoubleJumpHint() const { return _affterDoubleJump.Get(); }
    // The control that ends the step on show, if it has one on the overlay.
    const engine::Button* ShownControl() const;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void GameStateChange(GameState state);
    TutorialItemUI* Item(int step) const;
    void HideItem(int step);
    void ShowFilter(bool shown);
    void Listen(engine::Handle<engine::Button>& button, void (TutorialUI::*handler)());
    static bool Shown(const engine::SceneObject* object);
    static void SetVisible(engine::SceneObject* object, bool visible);

    engine::Handle<GameManager> _gameManager;
    engine::Handle<CanvasManager> _canvasManager;
    engine::Handle<BottleController> _bootleCtrl;
    std::shared_ptr<GameStateEvent> _gameStateEvent;
    engine::Handle<engine::CutoutTouchFilter> _unMaskRaycashFiter;
    std::vector<engine::Handle<TutorialItemUI>> _listTutorials;
    int _tutorialStepId = 0;
    bool _isShowAffterDoubleJump = false;
    engine::Handle<TutorialItemUI> _doubleJumpTut;
    engine::Handle<engine::SceneObject> _affterDoubleJump;
    engine::Handle<engine::Button> _btnReward1000Coin;
    engine::Handle<engine::Button> _btnSkipRewardCoin;
    engine::Handle<engine::Button> _btnSkipTryTrail;
    engine::Handle<engine::Button> _btnDoubleJump;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::UiEvent<>::ListenerId>> _listeners;
};

}  // namespace Upright
