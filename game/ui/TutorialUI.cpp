/*
 * Shows the current step's tutorial item and reacts to the buttons that end steps. Being shown
 * copies the saved step into _tutorialStepId; LoadTutorial then shows that step's item and points
 * its hole, so it has to come after the show. The copy says what is on screen while the saved
 * setting says what is due, and the two can differ for a while. The double jump runs apart from
 * the steps: it stops time, waits for its button, restarts time and leaves a hint up until the
 * next win.
 */
#include "game/ui/TutorialUI.h"

#include "engine/core/DrawnPoses.h"
#include "engine/di/Injector.h"
#include "engine/render/CameraView.h"
#include "engine/ui/UiSystem.h"
#include "game/controller/BottleController.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/GameManager.h"
#include "game/manager/GameSetting.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/ShowUI.h"
#include "game/ui/SkinUI.h"

namespace Upright {

using MorvaneSdk::UI::UITypeName;

void TutorialUI::Describe(engine::TypeBuilder<TutorialUI>& t) {
    BaseUI::Describe(t);
    t.Field("_gameStateEvent", &TutorialUI::_gameStateEvent);
    t.Field("_unMaskRaycashFiter", &TutorialUI::_unMaskRaycashFiter);
    t.Field("_listTutorials", &TutorialUI::_listTutorials);
    t.Field("_doubleJumpTut", &TutorialUI::_doubleJumpTut);
    t.Field("_affterDoubleJump", &TutorialUI::_affterDoubleJump);
    t.Field("_btnReward1000Coin", &TutorialUI::_btnReward1000Coin);
    t.Field("_btnSkipRewardCoin", &TutorialUI::_btnSkipRewardCoin);
    t.Field("_btnSkipTryTrail", &TutorialUI::_btnSkipTryTrail);
    t.Field("_btnDoubleJump", &TutorialUI::_btnDoubleJump);
}

void TutorialUI::DeclareInjected(engine::Injector& in) {
    in.Fill(_gameManager);
    in.Fill(_canvasManager);
    in.Fill(_bootleCtrl);
}

void TutorialUI::OnCreate() {
    Inject(*this, GameScope::Global);
    // The channel is shared and can outlive this screen, so OnDestroy has to remove the same
    // listener again.
    if (_gameStateEvent)
        _gameStateEvent->AddListener(GameEventListener<GameState>::Of<&TutorialUI::GameStateChange>(this));
    Listen(_btnReward1000Coin, &TutorialUI::TutorialTepReward1000CoinCompleted);
    Listen(_btnSkipRewardCoin, &TutorialUI::TutorialWatchAdsRewardCoinCompleted);
    Listen(_btnSkipTryTrail, &TutorialUI::TutorialWatchAdstryTrailCompleted);
    Listen(_btnDoubleJump, &TutorialUI::TutDoubleJumpCompleted);
}

void TutorialUI::OnDestroy() {
    if (_gameStateEvent)
        _gameStateEvent->RemoveListener(GameEventListener<GameState>::Of<&TutorialUI::GameStateChange>(this));
    for (auto& [button, id] : _listeners)
        if (button)
            button->OnClick().RemoveListener(id);
    _listeners.clear();
    NormalUI::OnDestroy();
}

// Keeps the button's handle together with the listener id, because OnDestroy needs both to undo
// the registration. A button left unset in the content is skipped.
void TutorialUI::Listen(engine::Handle<engine::Button>& button, void (TutorialUI::*handler)()) {
    if (button)
        _listeners.emplace_back(button, button->OnClick().AddListener([this, handler] { (this->*handler)(); }));
}

// The screen is shown again by several screens without a close in between: the item of the step
// on show goes first, and the step setting says which one comes next.
void TutorialUI::OnUiShow() {
    NormalUI::OnUiShow();
    // Must run before the id is overwritten, or the old item would stay visible with nothing left
    // to name it.
    HideItem(_tutorialStepId);
    _tutorialStepId = GameSetting::TutorialStep();
}

void TutorialUI::LoadTutorial(engine::SceneObject* tartgetPos) {
    ShowFilter(_tutorialStepId >= kFirstFilteredStep);
    if (TutorialItemUI* item = Item(_tutorialStepId)) {
        SetVisible(&item->Owner(), true);
        item->SetUnMaskPosition(tartgetPos, _unMaskRaycashFiter.Get(), nullptr);
    }
}

void TutorialUI::TutorialTepReward1000CoinCompleted() {
    // The id still names the item on show, even though WinUI has by then moved the saved step from
    // 1 to 2.
    HideItem(_tutorialStepId);
    if (_gameManager)
        _gameManager->LoadNewLevel();
}

void TutorialUI::TutorialWatchAdsRewardCoinCompleted() {
    // A second press finds the step already moved to 5 and does nothing.
    if (GameSetting::TutorialStep() != kStepFreeCoins)
        return;
    GameSetting::SetTutorialStep(kStepFreeCoinsDone);
    OnCloseUI();
}

// The trail's cell goes back to counting adverts: the trial the step offered is not granted.
void TutorialUI::TutorialWatchAdstryTrailCompleted() {
    if (GameSetting::TutorialStep() != kStepTryTrail)
        return;
    GameSetting::SetTutorialStep(kStepCompleted);
    // WinUI reads this flag after a win: once it is set, CheckTutorial is skipped and the win
    // leads to the skin reward screen or the next level.
    GameSetting::SetTutorialCompleted(true);
    if (auto* shop = ShowUIAs<SkinUI>(UITypeName::ChangeSkinUI))
        shop->TurnOffTryTrailToAdsCount();
    OnCloseUI();
}

void TutorialUI::ShowTutotialDoubleJump() {
    ShowFilter(true);
    if (!_doubleJumpTut)
        return;
    SetVisible(&_doubleJumpTut->Owner(), true);
    // The game now stands still until TutDoubleJumpCompleted sets the scale back to 1, also when
    // there is no bottle to point at.
    GetWorld().GetTime().SetTimeScale(0.0);
    if (!_bootleCtrl)
        return;
    engine::UiSystem& ui = GetWorld().Service<engine::UiSystem>();
    const engine::Vec2 screen = ui.ScreenSize();
    const engine::CameraView camera =
        engine::CameraView::From(engine::CameraView::MainCameraState(GetWorld()), screen.x / screen.y);
    // The hole goes where the picture shows the bottle.
    const engine::Vec3 bottle = GetWorld().Service<engine::DrawnPoses>().Position(_bootleCtrl->GetTransform());
    _doubleJumpTut->SetUnMaskPosition(camera.WorldToScreen(bottle, screen), _unMaskRaycashFiter.Get(), nullptr);
}

void TutorialUI::TutDoubleJumpCompleted() {
    // Ends the standstill before the bottle is told to jump.
    GetWorld().GetTime().SetTimeScale(1.0);
    if (_doubleJumpTut)
        SetVisible(&_doubleJumpTut->Owner(), false);
    ShowFilter(false);
    SetVisible(_affterDoubleJump.Get(), true);
    if (_bootleCtrl)
        _bootleCtrl->JumpStart();
    GameSetting::SetTutorialDoubleJumpCompleted(true);
    // Arms GameStateChange, which takes the hint down and closes the screen at the win.
    _isShowAffterDoubleJump = true;
}

void TutorialUI::GameStateChange(GameState state) {
    // The flag limits this to the first win after the lesson; without it every win reported while
    // the screen exists would close it.
    if (state != GameState::Win || !_isShowAffterDoubleJump)
        return;
    SetVisible(_affterDoubleJump.Get(), false);
    _isShowAffterDoubleJump = false;
    OnCloseUI();
}

TutorialItemUI* TutorialUI::Item(int step) const {
    // The id can be any number, since SetCurrentStepShow does not check it. A step without an
    // entry gives null, which callers take as nothing to show: with 8 entries, steps 0 to 7 have
    // an item and kStepCompleted (8) has none.
    if (step < 0 || step >= static_cast<int>(_listTutorials.size()))
        return nullptr;
    return _listTutorials[size_t(step)].Get();
}

void TutorialUI::HideItem(int step) {
    if (TutorialItemUI* item = Item(step))
        SetVisible(&item->Owner(), false);
}

void TutorialUI::ShowFilter(bool shown) {
    if (_unMaskRaycashFiter)
        SetVisible(&_unMaskRaycashFiter->Owner(), shown);
}

const TutorialItemUI* TutorialUI::ShownItem() const {
    if (!Owner().ActiveInHierarchy())
        return nullptr;
    // The lesson takes precedence, because starting it does not hide the item of a step.
    if (_doubleJumpTut && Shown(&_doubleJumpTut->Owner()))
        return _doubleJumpTut.Get();
    const TutorialItemUI* item = Item(_tutorialStepId);
    return item && Shown(&item->Owner()) ? item : nullptr;
}

bool TutorialUI::IsTouchFilterShown() const {
    return _unMaskRaycashFiter && Shown(&_unMaskRaycashFiter->Owner());
}

bool TutorialUI::IsDoubleJumpShown() const {
    return _doubleJumpTut && Shown(&_doubleJumpTut->Owner());
}

bool TutorialUI::IsAfterDoubleJumpShown() const {
    return Shown(_affterDoubleJump.Get());
}

const engine::Button* TutorialUI::ShownControl() const {
    // The first visible button in this order is returned, so the lesson's button goes before those
    // of the steps.
    for (const engine::Handle<engine::Button>* control :
         {&_btnDoubleJump, &_btnReward1000Coin, &_btnSkipRewardCoin, &_btnSkipTryTrail})
        if (*control && Shown(&(*control)->Owner()))
            return control->Get();
    return nullptr;
}

bool TutorialUI::Shown(const engine::SceneObject* object) {
    // Asks for the state in the hierarchy, so an object under a switched-off parent counts as
    // hidden even if it is itself switched on.
    return object && object->ActiveInHierarchy();
}

void TutorialUI::SetVisible(engine::SceneObject* object, bool visible) {
    if (object)
        object->SetActive(visible);
}

}  // namespace Upright
