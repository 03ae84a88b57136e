#pragma once

#include <functional>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SkinData.h"

namespace Upright {

class AudioManager;

// One cell of the skin shop: the icon of a skin or trail, its owned or locked look, the selection
// marker and, on a locked advert item, the badge with the adverts still to watch. A tap on the cell
// or on its badge goes to the shop with the item's id.
//
// Content fields: _isTrailItem (the cell reads trail ownership and counts), _btnItem, _btnAds
// (buttons), _icon, _iconLock, _iconAds (images), _selectedObj, _unlockObj, _lockObj (objects),
// _txtAdsCount (text, "x{0}").
class SkinItemUI : public engine::Component, public engine::Injectable {
  public:
    static constexpr const char* kAdsCountFormat = "x{0}";
    static constexpr const char* kTryText = "TRY";

    static void Describe(engine::TypeBuilder<SkinItemUI>& t);
    void DeclareInjected(engine::Injector& in) override;

    void SetSkinItemData(const SkinData& skinData, std::function<void(int)> itemClick);
    void ShowCounAds();
    void ChangeSkinBuyed(bool isbuyed);
    void SetShowTryItem();
    void Item_Click();
    void SetSelected(bool selected);

    int ID() const { return _skinData.ID; }
    bool IsTrailItem() const { return _isTrailItem; }
    bool IsSelected() const { return _selectedObj && _selectedObj->ActiveSelf(); }
    bool IsShownOwned() const { return _unlockObj && _unlockObj->ActiveSelf(); }
    bool IsShownLocked() const { return _lockObj && _lockObj->ActiveSelf(); }
    bool IsAdsBadgeShown() const;
    const engine::Button* ItemButton() const { return _btnItem.Get(); }
    const engine::Button* AdsButton() const { return _btnAds.Get(); }
    const engine::Text* AdsCountText() const { return _txtAdsCount.Get(); }
    const engine::Image* Icon() const { return _icon.Get(); }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    static void SetVisible(engine::SceneObject* object, bool visible);

    engine::Handle<AudioManager> _audioManager;
    bool _isTrailItem = false;
    engine::Handle<engine::Button> _btnItem;
    engine::Handle<engine::Button> _btnAds;
    SkinData _skinData;
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Image> _iconLock;
    engine::Handle<engine::Image> _iconAds;
    engine::Handle<engine::SceneObject> _selectedObj;
    engine::Handle<engine::SceneObject> _unlockObj;
    engine::Handle<engine::SceneObject> _lockObj;
    engine::Handle<engine::Text> _txtAdsCount;
    std::function<void(int)> _itemClick;

    engine::UiEvent<>::ListenerId _itemListener = 0;
    engine::UiEvent<>::ListenerId _adsListener = 0;
};

}  // namespace Upright
