#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/ui/NormalUI.h"

namespace Upright {

class AudioManager;
class GameManager;

// The screen after a lost level: how far through the level the bottle came, in per cent, a revive
// for a rewarded advert that puts the bottle back into play in the same level (as often as the
// player likes, an advert each), and the continue button that plays the level again from its start
// and may bring an interstitial.
//
// Content fields: _txtLevelProcess (text), _btnContinue, _btnRevive (buttons), IsMultiUI.
class LoseUI : public MorvaneSdk::UI::NormalUI, public engine::Injectable {
  public:
    static constexpr const char* kProcessFormat = "{0}%";

    static void Describe(engine::TypeBuilder<LoseUI>& t);
    void DeclareInjected(engine::Injector& in) override;

    void OnUiShow() override;
    void BtnContinue_Click();
    void BtnRevive_Click();

    // Where a player (or a scripted run) presses.
    const engine::Button* ContinueButton() const { return _btnContinue.Get(); }
    const engine::Button* ReviveButton() const { return _btnRevive.Get(); }
    const engine::Text* ProcessText() const { return _txtLevelProcess.Get(); }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void ReviveSuccessed();
    void PlayClick();

    engine::Handle<AudioManager> _audioManager;
    engine::Handle<GameManager> _gameManager;
    engine::Handle<engine::Text> _txtLevelProcess;
    engine::Handle<engine::Button> _btnContinue;
    engine::Handle<engine::Button> _btnRevive;

    engine::UiEvent<>::ListenerId _continueListener = 0;
    engine::UiEvent<>::ListenerId _reviveListener = 0;
};

}  // namespace Upright
