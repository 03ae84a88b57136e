/*
 * Runs the skin shop: it builds one cell per database entry, binds the cells to the save each time
 * the screen opens, and turns taps into equipping, adverts or a random purchase. A tap goes to the
 * handler of the active tab; an advert's reward comes back through a callback, and the advert and
 * coin routes meet in UnlockSkin. _isTabSkinSelected decides which list, save counters and current
 * cell the shared methods work on. _isRunAniRandomSkin locks the shop's own buttons and cells
 * while the random unlock plays. The tutorial step lives in GameSetting, and the handlers here
 * move it on.
 */
#include "game/ui/SkinUI.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/routines/Routines.h"
#include "engine/routines/WaitForSeconds.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/controller/BottleController.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/AudioManager.h"
#include "game/manager/CameraManager.h"
#include "game/manager/GameAnalyticManager.h"
#include "game/manager/GameSetting.h"
#include "game/ui/AdsFailurePopup.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/PopupNofityUI.h"
#include "game/ui/ShowUI.h"
#include "game/ui/SkinItemUI.h"
#include "game/ui/TutorialUI.h"
#include "sdk/ads/AdsPlacement.h"
#include "sdk/ads/IBaseAdsManager.h"
#include "sdk/core/CompositeFormat.h"
#include "sdk/save_data/SaveChange.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {
namespace {

using MorvaneSdk::GameTool::Ads::AdsPlacement;
using MorvaneSdk::GameTool::Ads::IBaseAdsManager;
using MorvaneSdk::GameTool::SaveData::SaveChange;
using MorvaneSdk::GameTool::SaveData::SaveManager;
using MorvaneSdk::UI::UITypeName;

constexpr const char* kCoinFormat = "{0}";

// The tutorial steps the shop moves on, and the levels it teaches them on.
constexpr int kStepRandomUnlock = 3;
// The shop moves the step from 3 to 4 on a random unlock, from 4 to 5 on the free-coins button,
// from 6 to 7 on opening the trail tab, and from 7 to 8 when the trial trail is taken.
constexpr int kStepFreeCoins = 4;
constexpr int kStepAfterFreeCoins = 5;
constexpr int kStepTrailTab = 6;
constexpr int kStepTryTrail = 7;
constexpr int kStepTutorialDone = 8;
constexpr int kLevelRewardsLesson = 3;
constexpr int kLevelTrailLesson = 5;
// The trail tab's badge waits until the tutorial has shown the trails.
constexpr int kLastStepBeforeTrails = 5;

}  // namespace

// The strings are the names under which content fills these members, so a member renamed in C++
// must keep its string, odd spelling included, or the content has to change with it.
void SkinUI::Describe(engine::TypeBuilder<SkinUI>& t) {
    BaseUI::Describe(t);
    t.Field("_gameStateEvent", &SkinUI::_gameStateEvent);
    t.Field("_changeCoinEvent", &SkinUI::_changeCoinEvent);
    t.Field("_skinDatabase", &SkinUI::_skinDatabase);
    t.Field("_skinItemTemplate", &SkinUI::_skinItemTemplate);
    t.Field("_trailItemTemplate", &SkinUI::_trailItemTemplate);
    t.Field("_listSkinContent", &SkinUI::_listSkinContent);
    t.Field("_listTrailContent", &SkinUI::_listTrailContent);
    t.Field("_skinTabFocus", &SkinUI::_skinTabFocus);
    t.Field("_trailTabFocus", &SkinUI::_trailTabFocus);
    t.Field("_txtTitleSkinTab", &SkinUI::_txtTitleSkinTab);
    t.Field("_txtTitleTrailTab", &SkinUI::_txtTitleTrailTab);
    t.Field("_colorTabEnable", &SkinUI::_colorTabEnable);
    t.Field("_colorTabDisable", &SkinUI::_colorTabDisable);
    t.Field("_listSkinParrent", &SkinUI::_listSkinParrent);
    t.Field("_listTrailParrent", &SkinUI::_listTrailParrent);
    t.Field("_txtCoin", &SkinUI::_txtCoin);
    t.Field("_btnClose", &SkinUI::_btnClose);
    t.Field("_btnRandomEnable", &SkinUI::_btnRandomEnable);
    t.Field("_btnRandomDisable", &SkinUI::_btnRandomDisable);
    t.Field("_btnAdsReward", &SkinUI::_btnAdsReward);
    t.Field("_btnTabSkin", &SkinUI::_btnTabSkin);
    t.Field("_btnTabTrail", &SkinUI::_btnTabTrail);
    t.Field("_tabTrailLock", &SkinUI::_tabTrailLock);
    t.Field("_notifyRandom", &SkinUI::_notifyRandom);
    t.Field("_nofifyTabTrail", &SkinUI::_nofifyTabTrail);
    t.Field("_skinScrollRect", &SkinUI::_skinScrollRect);
    t.Field("_tryTrailID", &SkinUI::_tryTrailID);
}

void SkinUI::DeclareInjected(engine::Injector& in) {
    in.Fill(_camManager);
    in.Fill(_audioManager);
    in.Fill(_bottleCtrl);
}

// ---------------------------------------------------------------- life

void SkinUI::OnCreate() {
    // Injection comes first because the end of this method already needs _bottleCtrl to register
    // the item icons.
    Inject(*this, GameScope::Global);
    if (_gameStateEvent)
        _gameStateEvent->AddListener(GameEventListener<GameState>::Of<&SkinUI::GameStateChange>(this));
    if (_changeCoinEvent)
        _changeCoinEvent->AddListener(GameEventListener<int32_t>::Of<&SkinUI::ChangeCoinEvent>(this));
    Listen(_btnRandomEnable, &SkinUI::RandomSkinUnlock);
    Listen(_btnRandomDisable, &SkinUI::RandomSkinDisable);
    Listen(_btnAdsReward, &SkinUI::BtnAdsReward);
    Listen(_btnClose, &SkinUI::OnCloseUI);
    Listen(_btnTabSkin, &SkinUI::BtnChangeTabSKin);
    Listen(_btnTabTrail, &SkinUI::BtnChangeTabTrail);
    _isTabSkinSelected = true;
    // Cells are made once per shop object, here. OnUiShow only binds them to data again, so
    // opening the shop repeatedly adds no cells.
    GenerateAllItemInUI();
    if (_bottleCtrl && _skinDatabase)
        ItemIcons::Register(GetWorld().Service<engine::UiSystem>(), *_bottleCtrl, *_skinDatabase);
}

// Takes back each listener that OnCreate added. The channel assets are held by shared pointers and
// can outlive the shop, so a listener left behind would call into a destroyed object.
void SkinUI::OnDestroy() {
    if (_gameStateEvent)
        _gameStateEvent->RemoveListener(GameEventListener<GameState>::Of<&SkinUI::GameStateChange>(this));
    if (_changeCoinEvent)
        _changeCoinEvent->RemoveListener(GameEventListener<int32_t>::Of<&SkinUI::ChangeCoinEvent>(this));
    // A button may have been destroyed before the shop, so each handle is tested before its
    // listener is removed.
    for (auto& [button, listener] : _buttonListeners)
        if (button)
            button->OnClick().RemoveListener(listener);
    _buttonListeners.clear();
    NormalUI::OnDestroy();
}

// The lambda holds a plain this, so the listener must not outlive the shop. Keeping the button
// together with the listener id is what lets OnDestroy remove it. An unset button is skipped.
void SkinUI::Listen(const engine::Handle<engine::Button>& button, void (SkinUI::*handler)()) {
    if (button)
        _buttonListeners.emplace_back(button, button->OnClick().AddListener([this, handler] { (this->*handler)(); }));
}

// The order matters: cells get their data before ChangeTab marks the equipped one, and the tab is
// settled before CheckTutorial points at anything in it.
void SkinUI::OnUiShow() {
    NormalUI::OnUiShow();
    LoadAllItemData();
    ChangeCoinEvent(Coin());
    if (_camManager)
        _camManager->ChangeShopCamera(true);
    ChangeTab();
    CheckTutorial();
    // The lock covers the trail tab through step 5 and is gone from step 6, the step that teaches
    // the tab.
    SetVisible(_tabTrailLock.Get(), GameSetting::TutorialStep() < kStepTrailTab);
    if (_bottleCtrl)
        _bottleCtrl->ShopFreezePosXBottle(true);
    // The trial is never recorded as ownership in the save, so after the cells are bound from
    // their data the tried trail has to be shown as owned again by hand.
    if (_isTryTrail)
        if (SkinItemUI* cell = ItemAt(false, _tryTrailID))
            cell->ChangeSkinBuyed(true);
}

void SkinUI::OnCloseUI() {
    if (_isRunAniRandomSkin)
        return;
    NormalUI::OnCloseUI();
    PlayClick();
    if (_camManager)
        _camManager->ChangeShopCamera(false);
    // Undoes what the open shop did to the bottle. The trail is switched back on whichever tab was
    // active, because the skin tab hides it.
    if (_bottleCtrl) {
        _bottleCtrl->ShopFreezePosXBottle(false);
        _bottleCtrl->ShowTrail(true);
    }
}

// ---------------------------------------------------------------- the grid and the tabs

void SkinUI::GenerateAllItemInUI() {
    if (!_skinDatabase)
        return;
    GenerateItems(_skinItemTemplate, _listSkinContent.Get(), _skinDatabase->ListSKinDatas.size(), _listSkinItems);
    GenerateItems(_trailItemTemplate, _listTrailContent.Get(), _skinDatabase->ListTrailDatas.size(),
                  _listTrailItems);
}

// Appends cells in database order, so a cell's position in the vector equals the position of its
// entry. ItemAt relies on this. Stopping at the first bad cell, rather than skipping it, keeps the
// positions aligned; entries beyond it simply have no cell.
void SkinUI::GenerateItems(const std::shared_ptr<engine::Prefab>& cellTemplate, engine::RectTransform* content,
                           size_t count, std::vector<engine::Handle<SkinItemUI>>& cells) {
    if (!cellTemplate || !content)
        return;
    auto& assets = GetWorld().Service<engine::AssetManager>();
    for (size_t i = 0; i < count; ++i) {
        engine::SceneObject* cell = assets.Instantiate(*cellTemplate, &content->Owner());
        SkinItemUI* item = cell ? cell->GetComponent<SkinItemUI>() : nullptr;
        if (!item) {
            engine::Log::Error("SkinUI: the cell template has no SkinItemUI; the shop shows fewer cells");
            return;
        }
        cells.emplace_back(item);
    }
}

void SkinUI::LoadAllItemData() {
    if (!_skinDatabase)
        return;
    // Binds only as many pairs as both lists have, since GenerateItems may have stopped early. The
    // id a cell reports on a click is later used as an index into the cells and the database list,
    // so each entry's ID must equal its position.
    auto bind = [this](const std::vector<engine::Handle<SkinItemUI>>& cells, const std::vector<SkinData>& datas) {
        for (size_t i = 0; i < cells.size() && i < datas.size(); ++i)
            if (cells[i])
                cells[i]->SetSkinItemData(datas[i], [this](int id) { ItemSkin_Click(id); });
    };
    bind(_listSkinItems, _skinDatabase->ListSKinDatas);
    bind(_listTrailItems, _skinDatabase->ListTrailDatas);
}

// Brings everything that depends on the active tab in line with _isTabSkinSelected. Callers set
// the flag first, then call this.
void SkinUI::ChangeTab() {
    SetVisible(_skinTabFocus.Get(), _isTabSkinSelected);
    SetVisible(_trailTabFocus.Get(), !_isTabSkinSelected);
    if (_txtTitleSkinTab)
        _txtTitleSkinTab->SetColor(_isTabSkinSelected ? _colorTabEnable : _colorTabDisable);
    if (_txtTitleTrailTab)
        _txtTitleTrailTab->SetColor(_isTabSkinSelected ? _colorTabDisable : _colorTabEnable);
    SetVisible(_listSkinParrent.Get(), _isTabSkinSelected);
    SetVisible(_listTrailParrent.Get(), !_isTabSkinSelected);
    const SaveManager* save = SaveManager::Instance();
    int id = 0;
    // The marked cell comes from the save, except during the trial. The tried trail is not in
    // PlayerTrailID, so reading the save then would move the marker back to the saved trail; the
    // cell marked last is kept instead.
    if (_isTabSkinSelected)
        id = save ? save->GameData().PlayerBodyID : 0;
    else if (_isTryTrail && _currentItemTrail)
        id = _currentItemTrail->ID();
    else
        id = save ? save->GameData().PlayerTrailID : 0;
    if (_bottleCtrl)
        _bottleCtrl->ShowTrail(!_isTabSkinSelected);
    SelectedItem(id);
    ActiveButtonRandomSkill();
}

// Each tab remembers its own marked cell, so switching tabs leaves the other tab's marker alone.
// An id without a cell still clears the old marker and leaves none.
void SkinUI::SelectedItem(int id) {
    engine::Handle<SkinItemUI>& current = _isTabSkinSelected ? _currentItemSkin : _currentItemTrail;
    if (current)
        current->SetSelected(false);
    current = ItemAt(_isTabSkinSelected, id);
    if (current)
        current->SetSelected(true);
}

void SkinUI::BtnChangeTabSKin() {
    if (_isRunAniRandomSkin || _isTabSkinSelected)
        return;
    _isTabSkinSelected = true;
    PlayClick();
    ChangeTab();
}

// The tab is switched before the step moves from 6 to 7, so the trail list is already visible when
// CheckTutorial points at the trial cell inside it.
void SkinUI::BtnChangeTabTrail() {
    if (_isRunAniRandomSkin || !_isTabSkinSelected)
        return;
    _isTabSkinSelected = false;
    ChangeTab();
    if (!GameSetting::TutorialCompleted() && GameSetting::TutorialStep() == kStepTrailTab) {
        GameSetting::SetTutorialStep(kStepTryTrail);
        CheckTutorial();
    }
}

void SkinUI::ItemSkin_Click(int id) {
    if (_isRunAniRandomSkin)
        return;
    if (_isTabSkinSelected)
        ItemSkinTabClick(id);
    else
        ItemTrailTabClick(id);
}

void SkinUI::ItemSkinTabClick(int id) {
    // Remembered even if the tap leads nowhere, because ShowAdsSuccessed refreshes the advert
    // count on the cell tapped last.
    _selectedItemSkin = ItemAt(true, id);
    const SaveManager* save = SaveManager::Instance();
    if (!save || !_skinDatabase || id < 0 || static_cast<size_t>(id) >= _skinDatabase->ListSKinDatas.size())
        return;
    if (save->CheckSkinBuyed(id)) {
        if (_bottleCtrl)
            _bottleCtrl->ChangeBottleBody(id);
        SelectedItem(id);
        return;
    }
    // A locked coin item does nothing on a tap. For an advert item Cost is a number of adverts:
    // with Cost 3 and 2 watched, the tap shows the third.
    const SkinData& data = _skinDatabase->ListSKinDatas[static_cast<size_t>(id)];
    if (data.IsBuyAds && save->GetSkinCountWatchedAds(id) < data.Cost)
        ShowAds(id);
}

void SkinUI::ItemTrailTabClick(int id) {
    _selectedItemTrail = ItemAt(false, id);
    // The trial trail is handled before the ownership check, since the save does not list it as
    // bought. It goes straight to the bottle controller and not through ChangeBottledTrail, which
    // would write it to the save as the equipped trail.
    if (_isTryTrail && id == _tryTrailID) {
        if (_bottleCtrl)
            _bottleCtrl->ChangeBottleTrail(id, true);
        SelectedItem(id);
        return;
    }
    // Until the tutorial is completed no other trail reacts, not even an owned one. Only the trial
    // cell does, and only at step 7.
    if (!GameSetting::TutorialCompleted()) {
        if (GameSetting::TutorialStep() == kStepTryTrail && id == _tryTrailID)
            ShowAdToTryTrail();
        return;
    }
    const SaveManager* save = SaveManager::Instance();
    if (!save || !_skinDatabase || id < 0 || static_cast<size_t>(id) >= _skinDatabase->ListTrailDatas.size())
        return;
    if (save->CheckTrailBuyed(id)) {
        ChangeBottledTrail(id);
        SelectedItem(id);
        return;
    }
    const SkinData& data = _skinDatabase->ListTrailDatas[static_cast<size_t>(id)];
    if (data.IsBuyAds && save->GetTrailCountWatchedAds(id) < data.Cost)
        ShowAds(id);
}

// Equips a trail for good: the choice is saved first, then shown on the bottle. Use it for owned
// trails only.
void SkinUI::ChangeBottledTrail(int id) {
    if (SaveManager* save = SaveManager::Instance()) {
        save->GameData().PlayerTrailID = id;
        save->SaveGameData();
    }
    if (_bottleCtrl)
        _bottleCtrl->ChangeBottleTrail(id, true);
}

void SkinUI::ShowAds(int id) {
    GameAnalyticManager::SendButtonAdRewardClick();
    // The callback captures a handle instead of this, because the advert may end after the shop
    // has been destroyed; the reward is then dropped.
    ShowRewardedAdvert(_isTabSkinSelected ? AdsPlacement::SkinReward : AdsPlacement::TrailSelected,
                       [self = engine::Handle<SkinUI>(this), id] {
                           if (self)
                               self->ShowAdsSuccessed(id);
                       });
}

// The new count, the ownership and the equipped skin are one save.
void SkinUI::ShowAdsSuccessed(int id) {
    SaveManager* save = SaveManager::Instance();
    if (!save || !_skinDatabase)
        return;
    // ActiveDatas dereferences the database without a check, so the null test above has to stay
    // ahead of it.
    const std::vector<SkinData>& datas = ActiveDatas();
    if (id < 0 || static_cast<size_t>(id) >= datas.size())
        return;
    SaveChange change(*save);
    // The stored count plus the advert just watched. With Cost 3 and 2 stored, count becomes 3 and
    // the item unlocks now; with 1 stored, it becomes 2 and only the counter is saved.
    const int count = (_isTabSkinSelected ? save->GetSkinCountWatchedAds(id) : save->GetTrailCountWatchedAds(id)) + 1;
    if (_isTabSkinSelected)
        save->SetSkinCountWatchedAds(id, count);
    else
        save->SetTrailCountWatchedAds(id, count);
    if (count >= datas[static_cast<size_t>(id)].Cost)
        UnlockSkin(id);
    change.Commit();
    if (SkinItemUI* selected = (_isTabSkinSelected ? _selectedItemSkin : _selectedItemTrail).Get())
        selected->ShowCounAds();
}

// Grants and equips the item on the active tab without checking any price. Both callers wrap it in
// a SaveChange so that the ownership is committed together with the advert count or the coins
// paid. The id is taken as valid for that tab.
void SkinUI::UnlockSkin(int id) {
    SaveManager* save = SaveManager::Instance();
    if (!save)
        return;
    SkinItemUI* cell = ItemAt(_isTabSkinSelected, id);
    if (_isTabSkinSelected) {
        save->SetSkinBuyed(id, true);
        if (cell)
            cell->ChangeSkinBuyed(true);
        if (_bottleCtrl) {
            _bottleCtrl->ChangeBottleBody(id);
            _bottleCtrl->PlayEffectNewBody();
        }
    } else {
        save->SetTrailBuyed(id, true);
        if (cell)
            cell->ChangeSkinBuyed(true);
        ChangeBottledTrail(id);
    }
    SelectedItem(id);
    // The item may have been the last locked one of its tab, in which case the badges have to go
    // out.
    ActiveButtonRandomSkill();
}

// Runs on the coin channel and is also called directly by OnUiShow, so the total is right as soon
// as the shop opens. A new total can cross the unlock price, hence the button refresh.
void SkinUI::ChangeCoinEvent(int coin) {
    if (_txtCoin)
        _txtCoin->SetFormat(kCoinFormat, coin);
    ActiveButtonRandomSkill();
}

// Ends the free trial once the next level is prepared. From then on a tap on that trail goes
// through the normal ownership and advert checks.
void SkinUI::GameStateChange(GameState state) {
    if (state == GameState::Ready)
        _isTryTrail = false;
}

// Gives null for an id outside the list and for a cell that no longer exists, so callers must test
// the result.
SkinItemUI* SkinUI::ItemAt(bool skinTab, int id) const {
    const auto& cells = skinTab ? _listSkinItems : _listTrailItems;
    if (id < 0 || static_cast<size_t>(id) >= cells.size())
        return nullptr;
    return cells[static_cast<size_t>(id)].Get();
}

const std::vector<engine::Handle<SkinItemUI>>& SkinUI::ActiveItems() const {
    return _isTabSkinSelected ? _listSkinItems : _listTrailItems;
}

SkinItemUI* SkinUI::CurrentItem() const {
    return (_isTabSkinSelected ? _currentItemSkin : _currentItemTrail).Get();
}

const std::vector<SkinData>& SkinUI::ActiveDatas() const {
    return _isTabSkinSelected ? _skinDatabase->ListSKinDatas : _skinDatabase->ListTrailDatas;
}

// ---------------------------------------------------------------- rewards and the random unlock

void SkinUI::ActiveButtonRandomSkill() {
    const SaveManager* save = SaveManager::Instance();
    // The price itself is enough: 999 coins show the disabled button, 1000 the enabled one.
    // Without a save Coin() is 0, so the disabled one shows.
    const bool shortOfCoins = Coin() < kRandomUnlockPrice;
    SetVisible(_btnRandomEnable ? &_btnRandomEnable->Owner() : nullptr, !shortOfCoins);
    SetVisible(_btnRandomDisable ? &_btnRandomDisable->Owner() : nullptr, shortOfCoins);
    const bool tabLocked =
        save && !(_isTabSkinSelected ? save->CheckUnlockAllSkinNormal() : save->CheckUnlockAllTrailNormal());
    SetVisible(_notifyRandom.Get(), !shortOfCoins && tabLocked);
    // This badge looks at the trails whichever tab is open, while the one above follows the active
    // tab.
    SetVisible(_nofifyTabTrail.Get(), !shortOfCoins && save && !save->CheckUnlockAllTrailNormal() &&
                                          GameSetting::TutorialStep() > kLastStepBeforeTrails);
}

void SkinUI::RandomSkinDisable() {
    if (_isRunAniRandomSkin)
        return;
    PlayClickFaile();
}

void SkinUI::RandomSkinUnlock() {
    if (_isRunAniRandomSkin)
        return;
    const SaveManager* save = SaveManager::Instance();
    if (!save)
        return;
    // Ownership is checked before coins, so a player who has everything in the tab gets the
    // message and not the failure sound.
    const bool allOwned = _isTabSkinSelected ? save->CheckUnlockAllSkinNormal() : save->CheckUnlockAllTrailNormal();
    if (allOwned) {
        if (auto* popup = ShowUIAs<PopupNofityUI>(UITypeName::PopupNotify))
            popup->RunShowMessenger(
                MorvaneSdk::Core::CompositeFormat::Apply(kAllUnlockedMessage, std::string(_isTabSkinSelected ? "skin" : "trail")),
                kAllUnlockedSeconds);
        return;
    }
    if (Coin() < kRandomUnlockPrice) {
        PlayClickFaile();
        return;
    }
    std::vector<int> candidates;
    for (int32_t index : _isTabSkinSelected ? save->GetRandomLockSkinIndex() : save->GetRandomLockTrailIndex())
        candidates.push_back(index);
    if (!candidates.empty()) {
        // Touches on the grid are blocked so that it cannot be dragged away while cells light up.
        // FinishRandomUnlock allows them again.
        if (_isTabSkinSelected && _skinScrollRect) {
            _skinScrollRect->StopMovement();
            _skinScrollRect->SetVerticalNormalizedPosition(1.0f);
            SetSkinGridTouchable(false);
        }
        _randomRoutine = engine::Routines::Start(this, RunAniRandomSkin(std::move(candidates)));
    }
    // The step moves on at the tap, long before the animation ends. FinishRandomUnlock then calls
    // CheckTutorial, which finds step 4 and points at the free-coins button.
    if (GameSetting::TutorialStep() == kStepRandomUnlock) {
        CloseTutorial();
        GameSetting::SetTutorialStep(kStepFreeCoins);
    }
}

// The candidates are taken by value so that they live in the coroutine's frame; a reference to the
// caller's vector would dangle after the first wait.
engine::Routine SkinUI::RunAniRandomSkin(std::vector<int> candidates) {
    SetVisible(_btnRandomEnable ? &_btnRandomEnable->Owner() : nullptr, false);
    SetVisible(_btnRandomDisable ? &_btnRandomDisable->Owner() : nullptr, true);
    _isRunAniRandomSkin = true;
    // Starting from the equipped cell makes the first move of the marker switch that cell off.
    _randomMarked = CurrentItem();
    const bool skinTab = _isTabSkinSelected;
    const int count = static_cast<int>(candidates.size());
    // The result is drawn before anything lights up; the passes only act it out. For candidates 2,
    // 5, 7 and drawn 1, the first pass lights 2, 5, 7 (0.45 s), the second 2, 5 (0.4 s), then 5
    // blinks for 1 s, about 1.85 s in all.
    const int drawn = engine::Random::Range(0, count);
    // A single candidate leaves nothing to choose between, so it goes straight to the blinking.
    if (count >= 2) {
        for (int i = 0; i < count; ++i) {
            MoveRandomMarker(ItemAt(skinTab, candidates[static_cast<size_t>(i)]));
            co_await engine::WaitForSeconds{kFirstPassStep};
        }
        for (int j = 0; j <= drawn; ++j) {
            MoveRandomMarker(ItemAt(skinTab, candidates[static_cast<size_t>(j)]));
            co_await engine::WaitForSeconds{kSecondPassStep};
        }
    }
    const int chosen = candidates[static_cast<size_t>(drawn)];
    SkinItemUI* chosenCell = ItemAt(skinTab, chosen);
    // Even changes switch the marker off and odd ones on. The last of the ten is number 9, so the
    // cell ends lit.
    for (int change = 0; change < kBlinkChanges; ++change) {
        if (chosenCell)
            chosenCell->SetSelected(change % 2 == 1);
        co_await engine::WaitForSeconds{kBlinkStep};
    }
    FinishRandomUnlock(chosen);
}

void SkinUI::MoveRandomMarker(SkinItemUI* cell) {
    if (_randomMarked)
        _randomMarked->SetSelected(false);
    _randomMarked = cell;
    if (cell)
        cell->SetSelected(true);
}

// The unlock and the price are one save: a process stopped between them keeps neither.
void SkinUI::FinishRandomUnlock(int id) {
    if (SaveManager* save = SaveManager::Instance()) {
        SaveChange purchase(*save);
        // UnlockSkin works on the active tab. That is still the tab the draw was made on, because
        // the running flag, cleared only further down, refuses tab changes.
        UnlockSkin(id);
        save->ChangeCoin(save->GameData().Coin - kRandomUnlockPrice);
        purchase.Commit();
    }
    if (_audioManager)
        _audioManager->PlaySoundBuySuccessed();
    _isRunAniRandomSkin = false;
    _randomMarked = nullptr;
    // Also runs after a draw on the trail tab, where touches were never blocked; allowing them
    // again changes nothing there.
    SetSkinGridTouchable(true);
    CheckTutorial();
}

void SkinUI::SetSkinGridTouchable(bool touchable) {
    if (!_skinScrollRect)
        return;
    // The block works through a CanvasGroup on the scroll rect's own object. Without that
    // component the grid stays touchable.
    if (auto* group = _skinScrollRect->Owner().GetComponent<engine::CanvasGroup>())
        group->SetBlocksRaycasts(touchable);
}

void SkinUI::BtnAdsReward() {
    if (_isRunAniRandomSkin)
        return;
    PlayClick();
    GameAnalyticManager::SendButtonAdRewardClick();
    ShowRewardedAdvert(AdsPlacement::BuyCoin, [self = engine::Handle<SkinUI>(this)] {
        if (self)
            self->RewardCoinSuccessed();
    });
    // The lesson is about finding the button, so step 4 becomes 5 on the tap, whether or not the
    // advert pays out.
    if (!GameSetting::TutorialCompleted() && GameSetting::TutorialStep() == kStepFreeCoins) {
        GameSetting::SetTutorialStep(kStepAfterFreeCoins);
        CloseTutorial();
    }
}

// A save edited by hand can hold any total: the sum saturates instead of wrapping.
void SkinUI::RewardCoinSuccessed() {
    if (SaveManager* save = SaveManager::Instance()) {
        // Widened to 64 bits before the addition, since an int sum could overflow first. With
        // 2147483600 coins the sum is 2147484450, and the player is left with 2147483647.
        const long long total = static_cast<long long>(save->GameData().Coin) + kFreeCoinsReward;
        save->ChangeCoin(static_cast<int32_t>(std::min<long long>(total, INT32_MAX)));
    }
    if (_audioManager)
        _audioManager->PlaySoundBuySuccessed();
}

// ---------------------------------------------------------------- the tutorial's free trial

void SkinUI::ShowAdToTryTrail() {
    // Grants the trial at once, with no advert call. The trail goes on the bottle and its cell
    // looks owned, but neither ownership nor PlayerTrailID is written, so only _isTryTrail keeps
    // the trial alive.
    if (_bottleCtrl)
        _bottleCtrl->ChangeBottleTrail(_tryTrailID, true);
    GameSetting::SetTutorialStep(kStepTutorialDone);
    GameSetting::SetTutorialCompleted(true);
    SelectedItem(_tryTrailID);
    if (SkinItemUI* cell = ItemAt(false, _tryTrailID))
        cell->ChangeSkinBuyed(true);
    _isTryTrail = true;
    CloseTutorial();
}

// Puts the trial cell back to showing its advert count. It leaves _isTryTrail alone;
// GameStateChange clears that.
void SkinUI::TurnOffTryTrailToAdsCount() {
    if (SkinItemUI* cell = ItemAt(false, _tryTrailID))
        cell->ShowCounAds();
}

// Points at something only when level and step both match: level 3 with steps 3 and 4, level 5
// with steps 6 and 7. Other pairs do nothing, and neither does a lacking save, which reads as
// level 0. It never changes the step, so calling it again is harmless to progress.
void SkinUI::CheckTutorial() {
    if (GameSetting::TutorialCompleted())
        return;
    const SaveManager* save = SaveManager::Instance();
    const int level = save ? save->GameData().Level : 0;
    const int step = GameSetting::TutorialStep();
    if (level == kLevelRewardsLesson && step == kStepRandomUnlock && _btnRandomEnable) {
        ShowTutorial(_btnRandomEnable->Owner());
    } else if (level == kLevelRewardsLesson && step == kStepFreeCoins && _btnAdsReward) {
        ShowTutorial(_btnAdsReward->Owner());
    } else if (level == kLevelTrailLesson && step == kStepTrailTab && _tabTrailLock) {
        ShowTutorial(*_tabTrailLock);
    } else if (level == kLevelTrailLesson && step == kStepTryTrail) {
        if (SkinItemUI* cell = ItemAt(false, _tryTrailID)) {
            cell->SetShowTryItem();
            ShowTutorial(cell->Owner());
        }
    }
}

// The tutorial screen takes the step from the settings; the shop says what it points at.
void SkinUI::ShowTutorial(engine::SceneObject& target) {
    _tutorialTarget = &target;
    _tutorialUI = ShowUI(UITypeName::Tutorial);
    if (auto* tutorial = dynamic_cast<TutorialUI*>(_tutorialUI.Get()))
        tutorial->LoadTutorial(&target);
}

// Callers may use this without knowing whether a tutorial was opened: with an empty handle only
// the target is cleared.
void SkinUI::CloseTutorial() {
    if (_tutorialUI)
        _tutorialUI->OnCloseUI();
    _tutorialTarget = nullptr;
}

// ---------------------------------------------------------------- helpers

void SkinUI::PlayClick() {
    if (_audioManager)
        _audioManager->PlaySoundUIClick();
}

void SkinUI::PlayClickFaile() {
    if (_audioManager)
        _audioManager->PlaySoundUIClickFaile();
}

int SkinUI::Coin() const {
    const SaveManager* save = SaveManager::Instance();
    return save ? save->GameData().Coin : 0;
}

// Accepts null, so content objects that are not set can be passed without a test at each call.
void SkinUI::SetVisible(engine::SceneObject* object, bool visible) {
    if (object)
        object->SetActive(visible);
}

}  // namespace Upright
