/*
 * Offers one random locked skin and moves the game on to a new level whichever button is used.
 * Showing the screen draws the offer into _randomSkinIndex, where -1 stands for no offer. The
 * rewarded advert's callback grants that index and sets a flag on the game manager, while the
 * continue button does neither. Both paths load the level first and then close, and closing is the
 * step that may ask for an interstitial.
 */
#include "game/ui/SkinRewardUI.h"

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/ui/UiSystem.h"
#include "game/controller/BottleController.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/GameAnalyticManager.h"
#include "game/manager/GameManager.h"
#include "game/ui/AdsFailurePopup.h"
#include "game/ui/ItemIcons.h"
#include "sdk/ads/AdsPlacement.h"
#include "sdk/ads/IBaseAdsManager.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {
namespace {

using MorvaneSdk::GameTool::Ads::AdsPlacement;
using MorvaneSdk::GameTool::Ads::IBaseAdsManager;
using MorvaneSdk::GameTool::SaveData::SaveManager;

}  // namespace

void SkinRewardUI::Describe(engine::TypeBuilder<SkinRewardUI>& t) {
    BaseUI::Describe(t);
    t.Field("_skinDatabase", &SkinRewardUI::_skinDatabase);
    t.Field("_txtLevel", &SkinRewardUI::_txtLevel);
    t.Field("_imgSkin", &SkinRewardUI::_imgSkin);
    t.Field("_giftObj", &SkinRewardUI::_giftObj);
    t.Field("_btnReward", &SkinRewardUI::_btnReward);
    t.Field("_btnContinue", &SkinRewardUI::_btnContinue);
}

void SkinRewardUI::DeclareInjected(engine::Injector& in) {
    in.Fill(_gameManager);
    in.Fill(_bottleCtrl);
}

void SkinRewardUI::OnCreate() {
    Inject(*this, GameScope::Global);
    if (_btnReward)
        _rewardListener = _btnReward->OnClick().AddListener([this] { BtnReward_CLick(); });
    if (_btnContinue)
        _continueListener = _btnContinue->OnClick().AddListener([this] { BtnContinue_CLick(); });
}

void SkinRewardUI::OnDestroy() {
    if (_btnReward)
        _btnReward->OnClick().RemoveListener(_rewardListener);
    if (_btnContinue)
        _btnContinue->OnClick().RemoveListener(_continueListener);
    NormalUI::OnDestroy();
}

// The win screen has already moved the saved level on: it names the level just won.
void SkinRewardUI::OnUiShow() {
    NormalUI::OnUiShow();
    const SaveManager* save = SaveManager::Instance();
    if (_txtLevel)
        _txtLevel->SetFormat(kLevelFormat, save ? save->GameData().Level : 0);
    SetVisible(_giftObj, true);
    // Cleared before the draw because RandomSkin can return without setting it; otherwise the
    // offer from an earlier showing could still be granted.
    _randomSkinIndex = -1;
    RandomSkin();
}

void SkinRewardUI::RandomSkin() {
    const SaveManager* save = SaveManager::Instance();
    // Each early return here leaves the index at -1 and the picture untouched, so RewardSuccessed
    // has nothing to grant.
    if (!save || save->CheckUnlockAllSkinNormal())
        return;
    const std::vector<int32_t> candidates = save->GetRandomLockSkinIndex();
    if (candidates.empty())
        return;
    // The list holds skin indices, so the random number is only a position in it: with candidates
    // 2, 5 and 7, position 1 offers skin 5, whose icon is then read from entry 5 of the database.
    _randomSkinIndex = candidates[size_t(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    if (_imgSkin && _skinDatabase && _randomSkinIndex < static_cast<int>(_skinDatabase->ListSKinDatas.size())) {
        const std::string icon = _skinDatabase->ListSKinDatas[size_t(_randomSkinIndex)].Icon.Key();
        // Comes before SetSprite so that the icon's name has a sprite to refer to.
        DrawIconsIfMissing(icon);
        _imgSkin->SetSprite(icon);
    }
}

// The shop draws the items' icons when it is made; a run that has not opened the shop yet has none.
void SkinRewardUI::DrawIconsIfMissing(const std::string& icon) {
    engine::UiSystem& ui = GetWorld().Service<engine::UiSystem>();
    // A sprite already found under this name means there is nothing to draw; without the bottle or
    // the database, drawing is not possible.
    if (ui.FindSprite(icon).sprite || !_bottleCtrl || !_skinDatabase)
        return;
    ItemIcons::Register(ui, *_bottleCtrl, *_skinDatabase);
}

void SkinRewardUI::BtnReward_CLick() {
    // The callback holds a handle rather than a bare pointer and tests it, since the screen may be
    // destroyed before the advert reports back.
    ShowRewardedAdvert(AdsPlacement::RewardSkin, [self = engine::Handle<SkinRewardUI>(this)] {
        if (self)
            self->RewardSuccessed();
    });
}

void SkinRewardUI::RewardSuccessed() {
    // Must be set before OnCloseUI runs below, which reads it to spare a player who has just
    // watched a rewarded advert the interstitial.
    if (_gameManager)
        _gameManager->IsShowAdsRewardEndGame = true;
    // An offer exists whenever the screen is up; a save changed behind the screen's back leaves
    // nothing to grant, and the player still goes on.
    if (_randomSkinIndex >= 0) {
        if (SaveManager* save = SaveManager::Instance())
            save->SetSkinBuyed(_randomSkinIndex, true);
        if (_bottleCtrl)
            _bottleCtrl->ChangeBottleBody(_randomSkinIndex);
    }
    LoadNewLevel();
    OnCloseUI();
}

void SkinRewardUI::BtnContinue_CLick() {
    LoadNewLevel();
    OnCloseUI();
}

void SkinRewardUI::LoadNewLevel() {
    if (_gameManager)
        _gameManager->LoadNewLevel();
}

void SkinRewardUI::OnCloseUI() {
    NormalUI::OnCloseUI();
    SetVisible(_giftObj, false);
    const SaveManager* save = SaveManager::Instance();
    // Only even saved levels go further: 4 goes on to the click event and perhaps an interstitial,
    // 5 stops here, and so does a run without a save.
    if (!save || save->GameData().Level % 2 != 0)
        return;
    GameAnalyticManager::SendButtonAdInterClick();
    if (_gameManager && _gameManager->IsShowAdsRewardEndGame)
        return;
    if (IBaseAdsManager* ads = IBaseAdsManager::Current())
        ads->ShowInterstitialAds(AdsPlacement::WinUI, nullptr, nullptr);
}

void SkinRewardUI::SetVisible(const engine::Handle<engine::SceneObject>& object, bool visible) {
    if (object)
        object->SetActive(visible);
}

}  // namespace Upright
