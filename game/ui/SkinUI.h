#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/SkinDatabase.h"
#include "game/events/GameStateEvent.h"
#include "game/events/IntGameEvent.h"
#include "sdk/ui/NormalUI.h"

namespace Upright {

class AudioManager;
class BottleController;
class CameraManager;
class SkinItemUI;

// The skin shop: two tabs, bottle skins and jump trails, each a scrolling grid with one cell per
// entry of the skin database. An owned item is equipped by a tap; a locked advert item counts one
// rewarded advert per tap towards its price and is unlocked and equipped when the count reaches
// it. Items priced in coins come only from the random unlock, which costs 1000 coins and lights the
// still-locked coin items of the tab one after another before it settles on one; a free-coins
// advert pays 850. While the shop is open the camera shows the bottle close up, with its x frozen so
// that a trail's preview jump goes straight up and down. It also holds the tutorial's steps in the
// shop and its free trial of one trail, which lasts until the next level is prepared.
//
// Content fields: _gameStateEvent, _changeCoinEvent (channel assets), _skinDatabase (database
// asset), _skinItemTemplate, _trailItemTemplate (cell prefabs), _listSkinContent, _listTrailContent
// (the grids' content, where the cells are made), _skinTabFocus, _trailTabFocus (objects),
// _txtTitleSkinTab, _txtTitleTrailTab (texts), _colorTabEnable, _colorTabDisable (RGBA),
// _listSkinParrent, _listTrailParrent (objects), _txtCoin (text), _btnClose, _btnRandomEnable,
// _btnRandomDisable, _btnAdsReward, _btnTabSkin, _btnTabTrail (buttons), _tabTrailLock,
// _notifyRandom, _nofifyTabTrail (objects), _skinScrollRect, _tryTrailID, IsMultiUI.
class SkinUI : public MorvaneSdk::UI::NormalUI, public engine::Injectable {
  public:
    static constexpr int kRandomUnlockPrice = 1000;
    static constexpr int kFreeCoinsReward = 850;
    static constexpr const char* kAllUnlockedMessage = "You have unlocked all normal {0}s";
    static constexpr float kAllUnlockedSeconds = 1.0f;
    // The random unlock's highlight: one pass over every candidate, a second pass up to the drawn
    // one, then ten blinks on it (seconds of game time per step).
    static constexpr double kFirstPassStep = 0.15;
    static constexpr double kSecondPassStep = 0.2;
    static constexpr double kBlinkStep = 0.1;
    static constexpr int kBlinkChanges = 10;

    static void Describe(engine::TypeBuilder<SkinUI>& t);
    void DeclareInjected(engine::Injector& in) override;

    void OnUiShow() override;
    // Also the close button's click; refused while the random unlock runs.
    void OnCloseUI() override;

    void BtnChangeTabSKin();
    void BtnChangeTabTrail();
    void TurnOffTryTrailToAdsCount();

    // ---- read-only state, for the tutorial, the scripted runs and tests
    bool IsTabSkinSelected() const { return _isTabSkinSelected; }
    bool IsRunAniRandomSkin() const { return _isRunAniRandomSkin; }
    bool IsTryTrail() const { return _isTryTrail; }
    int TryTrailID() const { return _tryTrailID; }
    const std::vector<engine::Handle<SkinItemUI>>& SkinItems() const { return _listSkinItems; }
    const std::vector<engine::Handle<SkinItemUI>>& TrailItems() const { return _listTrailItems; }
    // The cells of the active tab.
    const std::vector<engine::Handle<SkinItemUI>>& ActiveItems() const;
    SkinItemUI* CurrentItem() const;
    const engine::Button* CloseButton() const { return _btnClose.Get(); }
    const engine::Button* RandomEnableButton() const { return _btnRandomEnable.Get(); }
    const engine::Button* RandomDisableButton() const { return _btnRandomDisable.Get(); }
    const engine::Button* AdsRewardButton() const { return _btnAdsReward.Get(); }
    const engine::Button* SkinTabButton() const { return _btnTabSkin.Get(); }
    const engine::Button* TrailTabButton() const { return _btnTabTrail.Get(); }
    const engine::SceneObject* NotifyRandom() const { return _notifyRandom.Get(); }
    const engine::SceneObject* NotifyTabTrail() const { return _nofifyTabTrail.Get(); }
    const engine::SceneObject* TabTrailLock() const { return _tabTrailLock.Get(); }
    engine::ScrollRect* SkinScrollRect() const { return _skinScrollRect.Get(); }
    // What the shop's current tutorial step points at, if any.
    const engine::SceneObject* TutorialTarget() const { return _tutorialTarget.Get(); }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    // ---- the grid and the tabs
    void GenerateAllItemInUI();
    void GenerateItems(const std::shared_ptr<engine::Prefab>& cellTemplate, engine::RectTransform* content,
                       size_t count, std::vector<engine::Handle<SkinItemUI>>& cells);
    void LoadAllItemData();
    void ChangeTab();
    void SelectedItem(int id);
    void ItemSkin_Click(int id);
    void ItemSkinTabClick(int id);
    void ItemTrailTabClick(int id);
    void ChangeBottledTrail(int id);
    void ShowAds(int id);
    void ShowAdsSuccessed(int id);
    void UnlockSkin(int id);
    void ChangeCoinEvent(int coin);
    void GameStateChange(GameState state);
    SkinItemUI* ItemAt(bool skinTab, int id) const;
    const std::vector<SkinData>& ActiveDatas() const;

    // ---- rewards, the random unlock and the tutorial
    void ActiveButtonRandomSkill();
    void RandomSkinUnlock();
    void RandomSkinDisable();
    engine::Routine RunAniRandomSkin(std::vector<int> candidates);
    // Hides the marker of the cell the routine marked last and shows that of the given cell.
    void MoveRandomMarker(SkinItemUI* cell);
    void FinishRandomUnlock(int id);
    void SetSkinGridTouchable(bool touchable);
    void BtnAdsReward();
    void RewardCoinSuccessed();
    void ShowAdToTryTrail();
    void CheckTutorial();
    void ShowTutorial(engine::SceneObject& target);
    void Listen(const engine::Handle<engine::Button>& button, void (SkinUI::*handler)());
    void CloseTutorial();
    void PlayClick();
    void PlayClickFaile();
    int Coin() const;
    static void SetVisible(engine::SceneObject* object, bool visible);

    engine::Handle<CameraManager> _camManager;
    engine::Handle<AudioManager> _audioManager;
    engine::Handle<BottleController> _bottleCtrl;
    std::shared_ptr<GameStateEvent> _gameStateEvent;
    std::shared_ptr<IntGameEvent> _changeCoinEvent;
    std::shared_ptr<SkinDatabase> _skinDatabase;
    std::shared_ptr<engine::Prefab> _skinItemTemplate;
    std::shared_ptr<engine::Prefab> _trailItemTemplate;
    engine::Handle<engine::RectTransform> _listSkinContent;
    engine::Handle<engine::RectTransform> _listTrailContent;
    bool _isTabSkinSelected = true;
    engine::Handle<engine::SceneObject> _skinTabFocus;
    engine::Handle<engine::SceneObject> _trailTabFocus;
    engine::Handle<engine::Text> _txtTitleSkinTab;
    engine::Handle<engine::Text> _txtTitleTrailTab;
    engine::Vec4 _colorTabEnable{1.0f};
    engine::Vec4 _colorTabDisable{1.0f, 1.0f, 1.0f, 0.5f};
    engine::Handle<engine::SceneObject> _listSkinParrent;
    engine::Handle<engine::SceneObject> _listTrailParrent;
    std::vector<engine::Handle<SkinItemUI>> _listSkinItems;
    std::vector<engine::Handle<SkinItemUI>> _listTrailItems;
    engine::Handle<SkinItemUI> _currentItemSkin;
    engine::Handle<SkinItemUI> _currentItemTrail;
    engine::Handle<SkinItemUI> _selectedItemSkin;
    engine::Handle<SkinItemUI> _selectedItemTrail;
    engine::Handle<engine::Text> _txtCoin;
    engine::Handle<engine::Button> _btnClose;
    engine::Handle<engine::Button> _btnRandomEnable;
    engine::Handle<engine::Button> _btnRandomDisable;
    engine::Handle<engine::Button> _btnAdsReward;
    engine::Handle<engine::Button> _btnTabSkin;
    engine::Handle<engine::Button> _btnTabTrail;
    engine::Handle<engine::SceneObject> _tabTrailLock;
    engine::Handle<MorvaneSdk::UI::BaseUI> _tutorialUI;
    engine::Handle<engine::SceneObject> _notifyRandom;
    engine::Handle<engine::SceneObject> _nofifyTabTrail;
    bool _isRunAniRandomSkin = false;
    engine::Handle<engine::ScrollRect> _skinScrollRect;
    int _tryTrailID = 0;
    bool _isTryTrail = false;

    engine::Handle<SkinItemUI> _randomMarked;
    engine::RoutineHandle _randomRoutine;
    engine::Handle<engine::SceneObject> _tutorialTarget;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::UiEvent<>::ListenerId>> _buttonListeners;
};

}  // namespace Upright
