#pragma once

#include <memory>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiHit.h"
#include "game/events/GameState.h"
#include "game/events/GameStateEvent.h"
#include "game/events/IntGameEvent.h"
#include "sdk/ui/NormalUI.h"

namespace Upright {

class AudioManager;
class GameManager;

// The frame that stays up for the whole game: the coin total, the settings button that slides the
// settings panel in and out, the panel's three switches (vibration, sound, music) and, during play,
// the button that abandons the level. A press outside the panel's buttons closes an open panel
// and still reaches what lies beneath.
//
// Content fields: IsMultiUI, _changeCoinEvent, _gameChangeEvent (channel assets), _btnSetting,
// _btnAlarm, _btnSound, _btnMusic, _btnExitGame (refs to Buttons), _settingPanel (ref to the panel's
// RectTransform), _closePosY (the panel's y when closed; open is 0), _txtCoin (ref to a Text),
// _alarmIcon, _soundIcon, _musicIcon (refs to Images), _activeColor, _deActiveColor (RGBA).
class MainUI : public MorvaneSdk::UI::NormalUI, public engine::Injectable {
  public:
    static constexpr float kSlideSeconds = 0.5f;

    static void Describe(engine::TypeBuilder<MainUI>& t);
    void DeclareInjected(engine::Injector& in) override;

    void OnUiShow() override;

    void BtnSetting_Click();
    void BtnAlarm_Click();
    void BtnSound_Click();
    void BtnMusic_Click();
    void BtnExitGame_Click();
    void ChangeCoinEvent(int coin);
    void GameChangeState(GameState state);

    bool IsSettingOpened() const { return _isSettingOpened; }
    bool IsSettingRunAniCompleted() const { return _isSettingRunAniCompleted; }

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    struct Wired {
        engine::Handle<engine::Button> button;
        engine::UiEvent<>::ListenerId listener;
    };
    void Wire(const engine::Handle<engine::Button>& button, void (MainUI::*handler)());
    void RunOpenSetting();
    void RunCloseSetting();
    void Slide(float targetY);
    bool CheckRaycastHitSettingUI(const std::vector<engine::UiHit>& hits) const;
    void ShowSwitch(const engine::Handle<engine::Image>& icon, bool on);

    engine::Handle<AudioManager> _audioManager;
    engine::Handle<GameManager> _gameManager;
    std::shared_ptr<IntGameEvent> _changeCoinEvent;
    std::shared_ptr<GameStateEvent> _gameChangeEvent;
    engine::Handle<engine::Button> _btnSetting;
    engine::Handle<engine::RectTransform> _settingPanel;
    float _closePosY = 0.0f;
    bool _isSettingOpened = false;
    bool _isSettingRunAniCompleted = true;
    engine::Handle<engine::Text> _txtCoin;
    engine::Handle<engine::Button> _btnAlarm;
    engine::Handle<engine::Image> _alarmIcon;
    bool _isAlarmActive = true;
    engine::Handle<engine::Button> _btnSound;
    engine::Handle<engine::Image> _soundIcon;
    bool _isSoundActive = true;
    engine::Handle<engine::Button> _btnMusic;
    engine::Handle<engine::Image> _musicIcon;
    bool _isMusicActive = true;
    engine::Vec4 _activeColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vec4 _deActiveColor{0.45f, 0.45f, 0.45f, 1.0f};
    engine::Handle<engine::Button> _btnExitGame;
    std::vector<Wired> _wired;
};

}  // namespace Upright
