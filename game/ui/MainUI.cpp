/*
 * Turns button clicks and two event channels into changes of the menu frame. OnCreate wires the
 * buttons and subscribes to the channels, and OnDestroy undoes both. The settings panel is driven
 * by two flags: one says which way it was last sent, the other whether a slide has finished, and
 * OnUpdate needs both before a press outside can close it. The three switches work on local copies
 * of the stored settings, read in OnUiShow, and each click flips the copy, recolours its icon,
 * stores the value and then tells the manager concerned.
 */
#include "game/ui/MainUI.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Injector.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/GameSetting.h"
#include "game/manager/VibrationManager.h"
#include "game/ui/MenuIcons.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {

void MainUI::Describe(engine::TypeBuilder<MainUI>& t) {
    MorvaneSdk::UI::BaseUI::Describe(t);
    t.Field("_changeCoinEvent", &MainUI::_changeCoinEvent);
    t.Field("_gameChangeEvent", &MainUI::_gameChangeEvent);
    t.Field("_btnSetting", &MainUI::_btnSetting);
    t.Field("_settingPanel", &MainUI::_settingPanel);
    t.Field("_closePosY", &MainUI::_closePosY);
    t.Field("_txtCoin", &MainUI::_txtCoin);
    t.Field("_btnAlarm", &MainUI::_btnAlarm);
    t.Field("_alarmIcon", &MainUI::_alarmIcon);
    t.Field("_btnSound", &MainUI::_btnSound);
    t.Field("_soundIcon", &MainUI::_soundIcon);
    t.Field("_btnMusic", &MainUI::_btnMusic);
    t.Field("_musicIcon", &MainUI::_musicIcon);
    t.Field("_activeColor", &MainUI::_activeColor);
    t.Field("_deActiveColor", &MainUI::_deActiveColor);
    t.Field("_btnExitGame", &MainUI::_btnExitGame);
}

void MainUI::DeclareInjected(engine::Injector& in) {
    in.Fill(_audioManager);
    in.Fill(_gameManager);
}

// Keeps each listener id beside its button so that OnDestroy can remove it. A button the content
// leaves out is skipped and gets no entry.
void MainUI::Wire(const engine::Handle<engine::Button>& button, void (MainUI::*handler)()) {
    if (button)
        _wired.push_back({button, button->OnClick().AddListener([this, handler] { (this->*handler)(); })});
}

void MainUI::OnCreate() {
    MenuIcons::Register(GetWorld().Service<engine::UiSystem>());
    Inject(*this, GameScope::Global);
    Wire(_btnSetting, &MainUI::BtnSetting_Click);
    Wire(_btnAlarm, &MainUI::BtnAlarm_Click);
    Wire(_btnSound, &MainUI::BtnSound_Click);
    Wire(_btnMusic, &MainUI::BtnMusic_Click);
    Wire(_btnExitGame, &MainUI::BtnExitGame_Click);
    if (_changeCoinEvent)
        _changeCoinEvent->AddListener(GameEventListener<int32_t>::Of<&MainUI::ChangeCoinEvent>(this));
    if (_gameChangeEvent)
        _gameChangeEvent->AddListener(GameEventListener<GameState>::Of<&MainUI::GameChangeState>(this));
    // The channel reports changes, so the text is filled once here from the saved total.
    if (auto* save = MorvaneSdk::GameTool::SaveData::SaveManager::Instance())
        ChangeCoinEvent(save->GameData().Coin);
}

// The listeners hold a bare this, so they must be gone before the object is. A button may have
// been destroyed earlier, hence the test of each handle.
void MainUI::OnDestroy() {
    for (const Wired& wired : _wired)
        if (wired.button)
            wired.button->OnClick().RemoveListener(wired.listener);
    _wired.clear();
    if (_changeCoinEvent)
        _changeCoinEvent->RemoveListener(GameEventListener<int32_t>::Of<&MainUI::ChangeCoinEvent>(this));
    if (_gameChangeEvent)
        _gameChangeEvent->RemoveListener(GameEventListener<GameState>::Of<&MainUI::GameChangeState>(this));
    NormalUI::OnDestroy();
}

void MainUI::ChangeCoinEvent(int coin) {
    if (_txtCoin)
        _txtCoin->SetFormat("{0}", coin);
}

// The copies are read again at each show because the click handlers invert the copy, not the
// stored setting; a stale copy would make the first click store the value already there.
void MainUI::OnUiShow() {
    NormalUI::OnUiShow();
    _isAlarmActive = GameSetting::AlarmOn();
    _isSoundActive = GameSetting::SoundOn();
    _isMusicActive = GameSetting::MusicOn();
    ShowSwitch(_alarmIcon, _isAlarmActive);
    ShowSwitch(_soundIcon, _isSoundActive);
    ShowSwitch(_musicIcon, _isMusicActive);
}

void MainUI::ShowSwitch(const engine::Handle<engine::Image>& icon, bool on) {
    if (icon)
        icon->SetColor(on ? _activeColor : _deActiveColor);
}

// Until the first state event arrives, the button stays as the content set it.
void MainUI::GameChangeState(GameState state) {
    if (_btnExitGame)
        _btnExitGame->Owner().SetActive(state == GameState::Play);
}

// The opened flag changes when a slide starts, not when it ends, so a click halfway through turns
// the panel back.
void MainUI::BtnSetting_Click() {
    if (_isSettingOpened)
        RunCloseSetting();
    else
        RunOpenSetting();
    if (_audioManager)
        _audioManager->PlaySound(_audioManager->Click());
}

void MainUI::RunOpenSetting() {
    Slide(0.0f);
    _isSettingOpened = true;
}

void MainUI::RunCloseSetting() {
    Slide(_closePosY);
    _isSettingOpened = false;
}

// Moves y alone; x and z keep their present values. Without a panel the completed flag stays
// false, so OnUpdate ignores presses.
void MainUI::Slide(float targetY) {
    _isSettingRunAniCompleted = false;
    if (!_settingPanel)
        return;
    engine::Transform& panel = _settingPanel->Owner().GetTransform();
    engine::Vec3 target = panel.LocalPosition();
    target.y = targetY;
    // A slide started during another runs beside it; the one started last ends last and wins.
    engine::Tweens::MoveLocal(panel, target, kSlideSeconds)
        .SetTarget(static_cast<const engine::Object*>(&Owner()))
        .OnComplete([this] { _isSettingRunAniCompleted = true; });
}

void MainUI::OnUpdate() {
    // While the panel is still sliding open, for half a second, a press outside does not close it.
    if (!_isSettingOpened || !_isSettingRunAniCompleted)
        return;
    auto& input = GetWorld().Service<engine::Input>();
    if (input.TouchCount() == 0)
        return;
    const engine::Touch touch = input.GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began)
        return;
    // Only a look: the press still goes on to whatever lies beneath.
    if (!CheckRaycastHitSettingUI(GetWorld().Service<engine::UiSystem>().HitTest(touch.position)))
        RunCloseSetting();
}

// Looks at the topmost hit alone and compares objects, so the panel's own background, or no hit at
// all, counts as outside. The settings button is in the list because otherwise the press would
// close the panel and the click that follows would open it again.
bool MainUI::CheckRaycastHitSettingUI(const std::vector<engine::UiHit>& hits) const {
    if (hits.empty())
        return false;
    const engine::SceneObject* top = hits.front().object;
    for (const auto* button : {&_btnAlarm, &_btnMusic, &_btnSound, &_btnSetting, &_btnExitGame})
        if (*button && &(*button)->Owner() == top)
            return true;
    return false;
}

void MainUI::BtnAlarm_Click() {
    _isAlarmActive = !_isAlarmActive;
    ShowSwitch(_alarmIcon, _isAlarmActive);
    // Stored before the manager is called, since UpdateVibrateSetting is handed no value.
    GameSetting::SetAlarmOn(_isAlarmActive);
    if (auto* vibration = VibrationManager::Instance())
        vibration->UpdateVibrateSetting();
    if (_audioManager)
        _audioManager->PlaySound(_audioManager->ClickSetting());
}

void MainUI::BtnSound_Click() {
    _isSoundActive = !_isSoundActive;
    ShowSwitch(_soundIcon, _isSoundActive);
    GameSetting::SetSoundOn(_isSoundActive);
    if (_audioManager) {
        _audioManager->SoundChange(_isSoundActive);
        // After the change, so turning sound off is silent.
        _audioManager->PlaySound(_audioManager->ClickSetting());
    }
}

void MainUI::BtnMusic_Click() {
    _isMusicActive = !_isMusicActive;
    ShowSwitch(_musicIcon, _isMusicActive);
    GameSetting::SetMusicOn(_isMusicActive);
    if (_audioManager) {
        _audioManager->MusicChange(_isMusicActive);
        _audioManager->PlaySound(_audioManager->ClickSetting());
    }
}

void MainUI::BtnExitGame_Click() {
    if (_gameManager)
        _gameManager->LoadNewLevel();
    // Runs even without a game manager, so the click still closes the panel.
    RunCloseSetting();
}

}  // namespace Upright
