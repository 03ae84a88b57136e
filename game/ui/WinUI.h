#pragma once

#include <optional>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/di/Container.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/save_data/SaveChange.h"
#include "sdk/ui/NormalUI.h"

namespace Upright {

class AudioManager;
class GameManager;

// The screen after a won level: the level just won and the coins earned, counted up as the screen
// comes in. The continue button pays the coins; the double-reward button pays twice as many after a
// rewarded advert. Closing the screen moves the saved level on and decides what comes next: a
// tutorial step, the skin reward screen, or the next level, with an interstitial advert after every
// second level.
//
// The coins and the next level are one save: a process killed between the button and the close
// would otherwise leave the coins paid and the level still to play, and the next start would pay
// it again.
//
// Content fields: _txtLevelName, _txtCoinEarn (texts), _btnContinue, _btnRewardX2 (buttons),
// _coinCountSeconds [0.6] (how long the coins take to count up), IsMultiUI.
class WinUI : public MorvaneSdk::UI::NormalUI, public engine::Injectable {
  public:
    static constexpr const char* kLevelNameFormat = "LEVEL {0}";
    static constexpr const char* kCoinFormat = "{0}";
    static constexpr int kTutorialRewardCoins = 1000;

    static void Describe(engine::TypeBuilder<WinUI>& t);
    void DeclareInjected(engine::Injector& in) override;

    // The level's coin reward, handed over by the game manager right after it shows the screen.
    void ChangeCoinEarn(int coinEarn);
    void BtnContinue_Click();
    void OnUiShow() override;
    void OnCloseUI() override;

    int CointEarn() const { return _cointEarn; }

    // Where a player (or a scripted run) presses.
    const engine::Button* ContinueButton() const { return _btnContinue.Get(); }
    const engine::Button* RewardX2Button() const { return _btnRewardX2.Get(); }
    const engine::Text* LevelNameText() const { return _txtLevelName.Get(); }
    const engine::Text* CoinEarnText() const { return _txtCoinEarn.Get(); }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void BtnRewardX2_Click();
    void RewardSuccessed();
    // Moves the saved level on and goes to what follows the win.
    void AdvanceLevel();
    void NextLevel(int level);
    void CheckTutorial();
    void ShowInterEndGame(int level);
    // Pays coins on top of the saved total, inside the change the close will finish.
    void PayCoins(long long coins);
    void CountCoinsUp();
    void PlayClick();

    engine::Handle<GameManager> _gameManager;
    engine::Handle<AudioManager> _audioManager;
    engine::Handle<engine::Text> _txtLevelName;
    engine::Handle<engine::Text> _txtCoinEarn;
    int _cointEarn = 0;
    engine::Handle<engine::Button> _btnContinue;
    engine::Handle<engine::Button> _btnRewardX2;
    engine::Handle<MorvaneSdk::UI::BaseUI> _tutorialUI;
    float _coinCountSeconds = 0.6f;

    engine::UiEvent<>::ListenerId _continueListener = 0;
    engine::UiEvent<>::ListenerId _rewardListener = 0;
    engine::Tween _coinCount;
    // Open from the button that pays until the close has saved the next level and what follows.
    std::optional<MorvaneSdk::GameTool::SaveData::SaveChange> _payment;
};

}  // namespace Upright
