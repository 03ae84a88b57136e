#include "game/ui/LoseUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/di/Injector.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameAnalyticManager.h"
#include "game/manager/GameManager.h"
#include "game/ui/AdsFailurePopup.h"
#include "sdk/ads/AdsPlacement.h"
#include "sdk/ads/IBaseAdsManager.h"

namespace Upright {

using MorvaneSdk::GameTool::Ads::AdsPlacement;
using MorvaneSdk::GameTool::Ads::IBaseAdsManager;

namespace {

// The floor of the fill in per cent, worked in single precision as the fill is (0.29 shows 29%); a fill too
// large for an integer (a level end at x = 0) shows as the largest one, and one that is not a number as 0.
int Percent(float fill) {
    const double percent = std::floor(fill * 100.0f);
    if (std::isnan(percent))
        return 0;
    return static_cast<int>(std::clamp(percent, double(INT32_MIN), double(INT32_MAX)));
}

}  // namespace

void LoseUI::Describe(engine::TypeBuilder<LoseUI>& t) {
    BaseUI::Describe(t);
    t.Field("_txtLevelProcess", &LoseUI::_txtLevelProcess);
    t.Field("_btnContinue", &LoseUI::_btnContinue);
    t.Field("_btnRevive", &LoseUI::_btnRevive);
}

void LoseUI::DeclareInjected(engine::Injector& in) {
    in.Fill(_audioManager);
    in.Fill(_gameManager);
}

void LoseUI::OnCreate() {
    Inject(*this, GameScope::Global);
    if (_btnContinue)
        _continueListener = _btnContinue->OnClick().AddListener([this] { BtnContinue_Click(); });
    if (_btnRevive)
        _reviveListener = _btnRevive->OnClick().AddListener([this] { BtnRevive_Click(); });
}

void LoseUI::OnDestroy() {
    if (_btnContinue)
        _btnContinue->OnClick().RemoveListener(_continueListener);
    if (_btnRevive)
        _btnRevive->OnClick().RemoveListener(_reviveListener);
    NormalUI::OnDestroy();
}

// Not clamped: a bottle past the end shows more than 100.
void LoseUI::OnUiShow() {
    NormalUI::OnUiShow();
    const float fill = _gameManager ? _gameManager->LevelProcessFill() : 0.0f;
    if (_txtLevelProcess)
        _txtLevelProcess->SetFormat(kProcessFormat, Percent(fill));
}

void LoseUI::PlayClick() {
    if (_audioManager)
        _audioManager->PlaySoundUIClick();
}

void LoseUI::BtnRevive_Click() {
    PlayClick();
    GameAnalyticManager::SendButtonAdRewardClick();
    ShowRewardedAdvert(AdsPlacement::Revive, [self = engine::Handle<LoseUI>(this)] {
        if (self)
            self->ReviveSuccessed();
    });
}

void LoseUI::ReviveSuccessed() {
    if (_gameManager) {
        _gameManager->IsShowAdsRewardEndGame = true;
        _gameManager->Revived();
    }
    OnCloseUI();
}

// The saved level has not moved on, so the same level is played again.
void LoseUI::BtnContinue_Click() {
    PlayClick();
    if (_gameManager)
        _gameManager->LoadNewLevel();
    OnCloseUI();
    GameAnalyticManager::SendButtonAdInterClick();
    if (_gameManager && _gameManager->IsShowAdsRewardEndGame)
        return;
    if (IBaseAdsManager* ads = IBaseAdsManager::Current())
        ads->ShowInterstitialAds(AdsPlacement::LoseUI, nullptr, nullptr);
}

}  // namespace Upright
