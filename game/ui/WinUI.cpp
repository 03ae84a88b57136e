/*
 * Pays for a won level and leads on to what follows it. The continue button, or a completed
 * rewarded advert, calls PayCoins and then OnCloseUI; the close runs AdvanceLevel, which raises
 * the saved level and picks the tutorial, the skin reward screen or the next level. PayCoins opens
 * _payment and OnCloseUI commits it last, so whatever is paid or saved in between belongs to the
 * same change. Within AdvanceLevel and the methods it calls, the level is the one about to be
 * played, not the one just won.
 */
#include "game/ui/WinUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/di/Injector.h"
#include "engine/tween/Tweens.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameAnalyticManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/GameSetting.h"
#include "game/ui/AdsFailurePopup.h"
#include "game/ui/ShowUI.h"
#include "game/ui/TutorialUI.h"
#include "sdk/ads/AdsPlacement.h"
#include "sdk/ads/IBaseAdsManager.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {
namespace {

using MorvaneSdk::GameTool::Ads::AdsPlacement;
using MorvaneSdk::GameTool::Ads::IBaseAdsManager;
using MorvaneSdk::GameTool::SaveData::SaveManager;
using MorvaneSdk::UI::UITypeName;

// From the level on which the skin reward screen may follow a win, and how often.
constexpr int kRewardSkinFirstLevel = 10;
// Tested against the level after the increase: 10, 15 and 20 qualify, so the screen can follow the
// win that raises the saved level from 9 to 10.
constexpr int kRewardSkinEvery = 5;

}  // namespace

void WinUI::Describe(engine::TypeBuilder<WinUI>& t) {
    BaseUI::Describe(t);
    t.Field("_txtLevelName", &WinUI::_txtLevelName);
    t.Field("_txtCoinEarn", &WinUI::_txtCoinEarn);
    t.Field("_btnContinue", &WinUI::_btnContinue);
    t.Field("_btnRewardX2", &WinUI::_btnRewardX2);
    t.Field("_coinCountSeconds", &WinUI::_coinCountSeconds);
}

void WinUI::DeclareInjected(engine::Injector& in) {
    in.Fill(_gameManager);
    in.Fill(_audioManager);
}

void WinUI::OnCreate() {
    Inject(*this, GameScope::Global);
    if (_btnContinue)
        _continueListener = _btnContinue->OnClick().AddListener([this] { BtnContinue_Click(); });
    if (_btnRewardX2)
        _rewardListener = _btnRewardX2->OnClick().AddListener([this] { BtnRewardX2_Click(); });
}

void WinUI::OnDestroy() {
    // The click handlers capture this screen, so they must not stay registered on the buttons once
    // it is gone.
    if (_btnContinue)
        _btnContinue->OnClick().RemoveListener(_continueListener);
    if (_btnRewardX2)
        _btnRewardX2->OnClick().RemoveListener(_rewardListener);
    _coinCount.Kill();
    NormalUI::OnDestroy();
}

void WinUI::OnUiShow() {
    NormalUI::OnUiShow();
    const SaveManager* save = SaveManager::Instance();
    // The saved level counts from 0 and the text from 1: a saved 4 reads "LEVEL 5", and without a
    // save manager the text is "LEVEL 1".
    if (_txtLevelName)
        _txtLevelName->SetFormat(kLevelNameFormat, (save ? save->GameData().Level : 0) + 1);
}

void WinUI::ChangeCoinEarn(int coinEarn) {
    _cointEarn = coinEarn;
    CountCoinsUp();
}

// The text ends on the exact amount whatever the tween's steps.
void WinUI::CountCoinsUp() {
    _coinCount.Kill();
    if (!_txtCoinEarn)
        return;
    const int target = _cointEarn;
    engine::Handle<engine::Text> text = _txtCoinEarn;
    // With no time to count in, or nothing to count up to, the amount is written at once and no
    // tween is started.
    if (_coinCountSeconds <= 0.0f || target <= 0) {
        text->SetFormat(kCoinFormat, target);
        return;
    }
    text->SetFormat(kCoinFormat, 0);
    // The getter and the setter of the tween share this value, and it has to outlive this method.
    auto shown = std::make_shared<float>(0.0f);
    _coinCount = engine::Tweens::To<float>([shown] { return *shown; },
                                           [shown, text](float value) {
                                               *shown = value;
                                               if (text)
                                                   text->SetFormat(kCoinFormat, static_cast<int>(value));
                                           },
                                           static_cast<float>(target), _coinCountSeconds)
                     .SetEase(engine::Ease::OutQuad)
                     .SetTarget(this)
                     .OnComplete([text, target] {
                         // The steps cut off fractions (37.8 shows as 37), and a float cannot hold
                         // every whole number above 16,777,216, so the last text comes from the
                         // integer itself.
                         if (text)
                             text->SetFormat(kCoinFormat, target);
                     });
}

void WinUI::PlayClick() {
    if (_audioManager)
        _audioManager->PlaySoundUIClick();
}

void WinUI::PayCoins(long long coins) {
    SaveManager* save = SaveManager::Instance();
    if (!save)
        return;
    // Opened before the coins change, and only once: a second payment before the commit, such as
    // the tutorial reward during the close, joins the change already open.
    if (!_payment)
        _payment.emplace(*save);
    // A save edited by hand can hold any total: the sum saturates instead of wrapping.
    const long long total = static_cast<long long>(save->GameData().Coin) + coins;
    // The sum is made in 64 bits and then limited: 2,147,483,600 plus 100 is stored as
    // 2,147,483,647.
    save->ChangeCoin(static_cast<int32_t>(std::clamp<long long>(total, INT32_MIN, INT32_MAX)));
}

void WinUI::BtnContinue_Click() {
    PlayClick();
    PayCoins(_cointEarn);
    OnCloseUI();
}

void WinUI::BtnRewardX2_Click() {
    PlayClick();
    GameAnalyticManager::SendButtonAdRewardClick();
    // The advert may finish after this screen is destroyed; the handle is then empty and nothing
    // is paid.
    ShowRewardedAdvert(AdsPlacement::WinRewardX2, [self = engine::Handle<WinUI>(this)] {
        if (self)
            self->RewardSuccessed();
    });
}

// Twice the reward in place of the single one, not on top of it.
void WinUI::RewardSuccessed() {
    // Has to be set before the close, which reaches ShowInterEndGame; there the flag keeps an
    // interstitial from following the rewarded advert.
    if (_gameManager)
        _gameManager->IsShowAdsRewardEndGame = true;
    // The 2LL makes the product 64 bits wide: twice 1,500,000,000 would not fit an int.
    PayCoins(2LL * _cointEarn);
    OnCloseUI();
}

void WinUI::OnCloseUI() {
    NormalUI::OnCloseUI();
    _coinCount.Kill();
    AdvanceLevel();
    // Checked after AdvanceLevel, because CheckTutorial may have opened the payment itself.
    // Committing earlier would part the coins from the new level.
    if (_payment) {
        _payment->Commit();
        _payment.reset();
    }
}

void WinUI::AdvanceLevel() {
    SaveManager* save = SaveManager::Instance();
    if (!save)
        return;
    // Sent before the increase, so the report carries the level that was won.
    GameAnalyticManager::SendWinLevel(save->GameData().Level);
    ++save->GameData().Level;
    save->SaveGameData();
    const int level = save->GameData().Level;
    if (!GameSetting::TutorialCompleted()) {
        CheckTutorial();
        return;
    }
    if (level < kRewardSkinFirstLevel || level % kRewardSkinEvery != 0 || save->CheckUnlockAllSkinNormal()) {
        NextLevel(level);
        return;
    }
    // The reward screen carries on from here; while it is missing, the next level does.
    if (!ShowUI(UITypeName::RewardSkinUI))
        NextLevel(level);
}

void WinUI::NextLevel(int level) {
    if (_gameManager)
        _gameManager->LoadNewLevel();
    ShowInterEndGame(level);
}

void WinUI::CheckTutorial() {
    SaveManager* save = SaveManager::Instance();
    const int level = save ? save->GameData().Level : 0;
    const int step = GameSetting::TutorialStep();
    // Level 3 here means the third level has just been won. The screen is shown while the saved
    // step is still 1, because it copies the step as it appears; moving to 2 first would bring up
    // the wrong item.
    if (level == 3 && step == 1) {
        // The tutorial screen loads the next level when the player leaves this step; while it is
        // missing, the level is loaded here.
        _tutorialUI = ShowUI(UITypeName::Tutorial);
        if (auto* tutorial = dynamic_cast<TutorialUI*>(_tutorialUI.Get()))
            tutorial->LoadTutorial(nullptr);
        PayCoins(kTutorialRewardCoins);
        GameSetting::SetTutorialStep(2);
        if (!_tutorialUI && _gameManager)
            _gameManager->LoadNewLevel();
        return;
    }
    // The first win raises the level from 0 to 1 and the step from 0 to 1, which is what the
    // branch above waits for two wins later.
    if (level == 1 && step == 0)
        GameSetting::SetTutorialStep(1);
    if (level == 1 || level == 3) {
        if (_gameManager)
            _gameManager->LoadNewLevel();
        return;
    }
    NextLevel(level);
}

void WinUI::ShowInterEndGame(int level) {
    // Only even levels go on: the wins that lead to levels 2, 4 and 6 can show an advert, those
    // that lead to 5 and 7 cannot.
    if (level % 2 != 0)
        return;
    GameAnalyticManager::SendButtonAdInterClick();
    if (_gameManager && _gameManager->IsShowAdsRewardEndGame)
        return;
    if (IBaseAdsManager* ads = IBaseAdsManager::Current())
        ads->ShowInterstitialAds(AdsPlacement::WinUI, nullptr, nullptr);
}

}  // namespace Upright
