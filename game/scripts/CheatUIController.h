#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Injector.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace Upright {

class GameManager;

// A hidden panel for testing on a device: an invisible hot-spot opens a menu that switches the
// adverts off (the ad manager's cheat mode: every advert granted at once, none shown) or the whole UI
// away, sets the coin total and jumps to a level. It works on the live services. It draws on a
// canvas of its own, outside the UI manager's tree, so that hiding the UI leaves the panel.
//
// Content fields: _gameManager, _btnOpenMenuCheat, _btnClose, _menuPanel, _btnShowAds, _showAdsOn,
// _btnShowUI, _showUIOn, _txtCoin, _btnChangeCoin, _txtlevel, _btnChangeLevel. The shipped panel is
// a prefab of its own, whose references cannot reach the scene's game manager: left unset, the game
// manager comes from the application scope.
class CheatUIController : public engine::Component, public engine::Injectable {
  public:
    static void Describe(engine::TypeBuilder<CheatUIController>& t);
    void DeclareInjected(engine::Injector& in) override { in.Fill(_gameManager); }

    void BtnOpenMenuCheat_Click();
    void BtnClose_Click();
    void BtnShowAds_Click();
    void BtnShowUI_Click();
    void BtnChangeCoin_Click();
    void BtnChangeLevel_Click();
    void TxtCoin_Change(const std::string& value);
    void TxtLevel_Change(const std::string& value);

    void SetShowAds(bool showAds);
    void SetShowUI(bool showUI);
    void SetCoin(int32_t coin);
    void SetLevel(int32_t level);

    bool IsShowAds() const { return _isShowAds; }
    bool IsShowUI() const { return _isShowUI; }
    int32_t Coin() const { return _coin; }
    int32_t Level() const { return _level; }
    engine::Button* OpenButton() const { return _btnOpenMenuCheat.Get(); }
    engine::Button* CloseButton() const { return _btnClose.Get(); }
    engine::Button* ShowAdsButton() const { return _btnShowAds.Get(); }
    engine::Button* ShowUIButton() const { return _btnShowUI.Get(); }
    engine::Button* ChangeCoinButton() const { return _btnChangeCoin.Get(); }
    engine::Button* ChangeLevelButton() const { return _btnChangeLevel.Get(); }
    engine::InputField* CoinField() const { return _txtCoin.Get(); }
    engine::InputField* LevelField() const { return _txtlevel.Get(); }
    bool IsMenuShown() const { return _menuPanel && _menuPanel->ActiveSelf(); }

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void RegisterClickEvent();
    void RemoveClickEvent();
    static void Show(const engine::Handle<engine::SceneObject>& object, bool show);

    engine::Handle<GameManager> _gameManager;
    engine::Handle<engine::Button> _btnOpenMenuCheat;
    engine::Handle<engine::Button> _btnClose;
    engine::Handle<engine::SceneObject> _menuPanel;
    bool _isShowAds = true;
    engine::Handle<engine::Button> _btnShowAds;
    engine::Handle<engine::SceneObject> _showAdsOn;
    bool _isShowUI = true;
    engine::Handle<engine::Button> _btnShowUI;
    engine::Handle<engine::SceneObject> _showUIOn;
    engine::Handle<engine::InputField> _txtCoin;
    int32_t _coin = 0;
    engine::Handle<engine::Button> _btnChangeCoin;
    engine::Handle<engine::InputField> _txtlevel;
    int32_t _level = 0;
    engine::Handle<engine::Button> _btnChangeLevel;

    // The listeners this panel added, so that it removes only its own.
    struct Wiring {
        engine::Handle<engine::Button> button;
        uint64_t id;
    };
    std::vector<Wiring> _clicks;
    uint64_t _coinChanged = 0;
    uint64_t _levelChanged = 0;
};

}  // namespace Upright
