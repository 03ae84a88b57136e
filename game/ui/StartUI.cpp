/*
 * Runs the screen shown before a level starts, turning taps into a level start or an opened shop
 * and keeping the coin badge and tutorial pointers in step with the save. OnCreate injects the
 * managers and attaches the listeners that OnDestroy later detaches. Each OnUiShow recomputes the
 * badge from the saved coins, then lets the saved level and tutorial step decide whether a pointer
 * appears. The shop's callbacks maintain a flag that blocks the start tap while the shop is up,
 * and both click paths can close the tutorial screen.
 */
#include "game/ui/StartUI.h"

#include "engine/di/Injector.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameSetting.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/ShowUI.h"
#include "game/ui/TutorialUI.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {
namespace {

using MorvaneSdk::GameTool::SaveData::SaveManager;
using MorvaneSdk::UI::UITypeName;

// The tutorial steps this screen starts (the step setting's values).
constexpr int kStepFirstJump = 0;
// Steps 2 to 4 belong to level 3 and steps 5 to 7 to level 5; CheckShowTutorial uses the first and
// last of each group as range bounds, so the values must stay ordered.
constexpr int kStepShopPointer = 2;
constexpr int kStepShopOpened = 3;
constexpr int kStepLastShopPointer = 4;
constexpr int kStepTrailPointer = 5;
constexpr int kStepTrailOpened = 6;
constexpr int kStepLastTrailPointer = 7;

}  // namespace

void StartUI::Describe(engine::TypeBuilder<StartUI>& t) {
    BaseUI::Describe(t);
    t.Field("_coinChangeEvent", &StartUI::_coinChangeEvent);
    t.Field("_btnTapToStart", &StartUI::_btnTapToStart);
    t.Field("_btnSkinUI", &StartUI::_btnSkinUI);
    t.Field("_titleObj", &StartUI::_titleObj);
    t.Field("_notifyObj", &StartUI::_notifyObj);
    t.Field("_handObj", &StartUI::_handObj);
}

void StartUI::DeclareInjected(engine::Injector& in) {
    in.Fill(_canvasManager);
    in.Fill(_audioManager);
}

void StartUI::OnCreate() {
    Inject(*this, GameScope::Global);
    if (_coinChangeEvent)
        _coinChangeEvent->AddListener(GameEventListener<int32_t>::Of<&StartUI::CoinChange>(this));
    if (_btnTapToStart)
        _tapListener = _btnTapToStart->OnClick().AddListener([this] { StartUI_Click(); });
    if (_btnSkinUI)
        _skinListener = _btnSkinUI->OnClick().AddListener([this] { BtnSkinUiClick(); });
}

void StartUI::OnDestroy() {
    // The listeners hold a raw pointer to this screen, and the coin channel is a shared asset that
    // can outlive it, so they must be detached here. The coin listener is rebuilt from the same
    // method and object; the buttons use the stored ids.
    if (_coinChangeEvent)
        _coinChangeEvent->RemoveListener(GameEventListener<int32_t>::Of<&StartUI::CoinChange>(this));
    if (_btnTapToStart)
        _btnTapToStart->OnClick().RemoveListener(_tapListener);
    if (_btnSkinUI)
        _btnSkinUI->OnClick().RemoveListener(_skinListener);
    NormalUI::OnDestroy();
}

void StartUI::OnUiShow() {
    NormalUI::OnUiShow();
    // Must be cleared before CheckShowTutorial, which may set it again; clearing it afterwards
    // would make CloseTutorial skip an open tutorial.
    _isShowTutorialUI = false;
    const SaveManager* save = SaveManager::Instance();
    CoinChange(save ? save->GameData().Coin : 0);
    CheckShowTutorial();
}

void StartUI::OnCloseUI() {
    NormalUI::OnCloseUI();
}

void StartUI::CoinChange(int coin) {
    const SaveManager* save = SaveManager::Instance();
    const bool skinLocked = save && !save->CheckUnlockAllSkinNormal();
    const bool trailLocked = save && !save->CheckUnlockAllTrailNormal();
    // With 1000 coins, all normal skins unlocked and a trail still locked, the badge stays hidden
    // at step 5 and appears from step 6. Without a save both lock flags are false, so it is hidden
    // whatever the coins.
    SetVisible(_notifyObj,
               coin >= kUnlockPrice && (skinLocked || (trailLocked && GameSetting::TutorialStep() > 5)));
}

void StartUI::CheckShowTutorial() {
    if (GameSetting::TutorialCompleted())
        return;
    const SaveManager* save = SaveManager::Instance();
    const int level = save ? save->GameData().Level : 0;
    const int step = GameSetting::TutorialStep();
    // Hidden on levels 0 to 2 and shown from level 3. Once the tutorial is complete the early
    // return above leaves the button's state untouched.
    if (_btnSkinUI)
        SetVisible(engine::Handle<engine::SceneObject>(&_btnSkinUI->Owner()), level > 2);
    if (level == 5) {
        if (step < kStepTrailPointer || step > kStepLastTrailPointer)
            return;
        // A player who left at step 6 or 7 is put back to 5, because BtnSkinUiClick moves on to 6
        // only from exactly 5.
        GameSetting::SetTutorialStep(kStepTrailPointer);
        ShowTutorial(true);
        PointTutorial(kStepTrailPointer, SkinButtonObject());
    } else if (level == 3) {
        if (step < kStepShopPointer || step > kStepLastShopPointer)
            return;
        ShowTutorial(true);
        PointTutorial(kStepShopPointer, SkinButtonObject());
    } else if (level == 0 && step == kStepFirstJump) {
        ShowTutorial(false);
        PointTutorial(std::nullopt, nullptr);
    }
}

// The tutorial screen points at the shop button (or, on level 0, at nothing) by the step it is
// given; until it exists, the request is made and nothing is shown.
void StartUI::ShowTutorial(bool hideHand) {
    if (hideHand) {
        // The callbacks capture a handle, not this, since they can run after the screen is
        // destroyed; the handle then tests false and they do nothing.
        engine::Handle<StartUI> self(this);
        _tutorialUI = ShowUI(
            UITypeName::Tutorial,
            [self] {
                if (self)
                    SetVisible(self->_handObj, false);
            },
            [self] {
                if (self)
                    SetVisible(self->_handObj, true);
            });
    } else {
        _tutorialUI = ShowUI(UITypeName::Tutorial);
    }
    _isShowTutorialUI = true;
}

void StartUI::PointTutorial(std::optional<int> step, engine::SceneObject* target) {
    // The cast yields null both when no screen was obtained and when it is of another type. The
    // step is set before LoadTutorial so that the load can use it.
    auto* tutorial = dynamic_cast<TutorialUI*>(_tutorialUI.Get());
    if (!tutorial)
        return;
    if (step)
        tutorial->SetCurrentStepShow(*step);
    tutorial->LoadTutorial(target);
}

engine::SceneObject* StartUI::SkinButtonObject() const {
    return _btnSkinUI ? &_btnSkinUI->Owner() : nullptr;
}

void StartUI::BtnSkinUiClick() {
    if (!GameSetting::TutorialCompleted()) {
        const SaveManager* save = SaveManager::Instance();
        const int level = save ? save->GameData().Level : 0;
        // The step advances before the shop is requested, from 2 to 3 on level 3 or from 5 to 6 on
        // level 5, so the new value is in place when the shop appears.
        if (level == 3 && GameSetting::TutorialStep() == kStepShopPointer)
            GameSetting::SetTutorialStep(kStepShopOpened);
        if (level == 5 && GameSetting::TutorialStep() == kStepTrailPointer)
            GameSetting::SetTutorialStep(kStepTrailOpened);
    }
    if (_audioManager)
        _audioManager->PlaySound(_audioManager->Click());
    engine::Handle<StartUI> self(this);
    const bool shopShown = ShowUI(
        UITypeName::ChangeSkinUI,
        [self] {
            if (!self)
                return;
            SetVisible(self->_titleObj, false);
            self->_isShowSkinUI = true;
        },
        [self] {
            if (!self)
                return;
            SetVisible(self->_titleObj, true);
            self->_isShowSkinUI = false;
        }) != nullptr;
    // The shop takes the tutorial over; with no shop to do so, the pointer would hold the level
    // behind its overlay for good.
    if (!shopShown)
        CloseTutorial();
}

void StartUI::StartUI_Click() {
    if (_isShowSkinUI)
        return;
    if (_canvasManager)
        _canvasManager->StartGame();
    CloseTutorial();
}

void StartUI::CloseTutorial() {
    // The flag is set even when ShowUI returned nothing, so the handle is tested too. Repeated
    // calls are harmless because the flag is cleared each time.
    if (_isShowTutorialUI && _tutorialUI)
        _tutorialUI->OnCloseUI();
    _isShowTutorialUI = false;
}

void StartUI::SetVisible(const engine::Handle<engine::SceneObject>& object, bool visible) {
    if (object)
        object->SetActive(visible);
}

}  // namespace Upright
