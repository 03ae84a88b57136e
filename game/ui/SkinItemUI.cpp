/*
 * Fills one shop cell from an item's data and the save, and passes taps on to the callback given
 * with that data. The trail flag decides whether ownership and advert counts are read for trails
 * or for skins. Both buttons lead to Item_Click, so a tap on the badge and one on the cell have
 * the same result.
 */
#include "game/ui/SkinItemUI.h"

#include "engine/di/Injector.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/AudioManager.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {
namespace {

using MorvaneSdk::GameTool::SaveData::SaveManager;

}  // namespace

void SkinItemUI::Describe(engine::TypeBuilder<SkinItemUI>& t) {
    t.Field("_isTrailItem", &SkinItemUI::_isTrailItem);
    t.Field("_btnItem", &SkinItemUI::_btnItem);
    t.Field("_btnAds", &SkinItemUI::_btnAds);
    t.Field("_icon", &SkinItemUI::_icon);
    t.Field("_iconLock", &SkinItemUI::_iconLock);
    t.Field("_iconAds", &SkinItemUI::_iconAds);
    t.Field("_selectedObj", &SkinItemUI::_selectedObj);
    t.Field("_unlockObj", &SkinItemUI::_unlockObj);
    t.Field("_lockObj", &SkinItemUI::_lockObj);
    t.Field("_txtAdsCount", &SkinItemUI::_txtAdsCount);
}

void SkinItemUI::DeclareInjected(engine::Injector& in) {
    in.Fill(_audioManager);
}

void SkinItemUI::OnCreate() {
    Inject(*this, GameScope::Global);
    if (_btnItem)
        _itemListener = _btnItem->OnClick().AddListener([this] { Item_Click(); });
    if (_btnAds)
        _adsListener = _btnAds->OnClick().AddListener([this] { Item_Click(); });
}

void SkinItemUI::OnDestroy() {
    if (_btnItem)
        _btnItem->OnClick().RemoveListener(_itemListener);
    if (_btnAds)
        _btnAds->OnClick().RemoveListener(_adsListener);
}

void SkinItemUI::SetSkinItemData(const SkinData& skinData, std::function<void(int)> itemClick) {
    // Stored before the save is asked, because ID() reads the identifier from _skinData.
    _skinData = skinData;
    _itemClick = std::move(itemClick);
    for (engine::Image* image : {_icon.Get(), _iconLock.Get()})
        if (image)
            image->SetSprite(skinData.Icon.Key());
    const SaveManager* save = SaveManager::Instance();
    // With no save manager the item counts as not owned, and the cell takes its locked look.
    const bool owned = save && (_isTrailItem ? save->CheckTrailBuyed(ID()) : save->CheckSkinBuyed(ID()));
    if (owned) {
        ChangeSkinBuyed(true);
        return;
    }
    if (_btnAds)
        SetVisible(&_btnAds->Owner(), skinData.IsBuyAds);
    ShowCounAds();
    ChangeSkinBuyed(false);
}

void SkinItemUI::ShowCounAds() {
    const SaveManager* save = SaveManager::Instance();
    // The text shows what is left, not what was watched: a cost of 3 with 1 advert watched gives
    // "x2". Without a save nothing counts as watched, so the full cost appears.
    const int watched = !save ? 0 : _isTrailItem ? save->GetTrailCountWatchedAds(ID()) : save->GetSkinCountWatchedAds(ID());
    if (_iconAds)
        SetVisible(&_iconAds->Owner(), true);
    if (_txtAdsCount)
        _txtAdsCount->SetFormat(kAdsCountFormat, _skinData.Cost - watched);
}

void SkinItemUI::ChangeSkinBuyed(bool isbuyed) {
    SetVisible(_unlockObj.Get(), isbuyed);
    SetVisible(_lockObj.Get(), !isbuyed);
}

// Replaces the count with the try text and hides the advert icon; a later ShowCounAds brings both
// back.
void SkinItemUI::SetShowTryItem() {
    if (_iconAds)
        SetVisible(&_iconAds->Owner(), false);
    if (_txtAdsCount)
        _txtAdsCount->SetText(kTryText);
}

void SkinItemUI::SetSelected(bool selected) {
    SetVisible(_selectedObj.Get(), selected);
}

// Tests the whole hierarchy, so a badge that is active itself but sits under an inactive parent
// does not count as shown.
bool SkinItemUI::IsAdsBadgeShown() const {
    return _btnAds && _btnAds->Owner().ActiveInHierarchy();
}

void SkinItemUI::Item_Click() {
    // The choice of sound follows the callback: a cell that has none plays the ClickFaile sound
    // and the tap ends there.
    if (_audioManager)
        _audioManager->PlaySound(_itemClick ? _audioManager->Click() : _audioManager->ClickFaile());
    if (_itemClick)
        _itemClick(ID());
}

void SkinItemUI::SetVisible(engine::SceneObject* object, bool visible) {
    if (object)
        object->SetActive(visible);
}

}  // namespace Upright
