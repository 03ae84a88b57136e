#include "game/ui/CanvasManager.h"

#include "engine/prefs/Prefs.h"
#include "game/manager/AudioManager.h"
#include "game/manager/FirebaseManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/LoadAssetManager.h"
#include "game/manager/LoadSceneManager.h"
#include "game/ui/LoadingUI.h"
#include "game/ui/ShowUI.h"
#include "sdk/ads/AppOpenAdManager.h"
#include "sdk/ads/IBaseAdsManager.h"
#include "sdk/ui/UIManager.h"

namespace Upright {

using MorvaneSdk::GameTool::Ads::AppOpenAdManager;
using MorvaneSdk::GameTool::Ads::IBaseAdsManager;
using MorvaneSdk::UI::UIManager;
using MorvaneSdk::UI::UITypeName;

void CanvasManager::Describe(engine::TypeBuilder<CanvasManager>& t) {
    t.Field("_gameStateEvent", &CanvasManager::_gameStateEvent);
    t.Field("_gameManager", &CanvasManager::_gameManager);
    t.Field("_audioManager", &CanvasManager::_audioManager);
    t.Field("_loadSceneMng", &CanvasManager::_loadSceneMng);
    t.Field("_loadAssetMng", &CanvasManager::_loadAssetMng);
}

void CanvasManager::OnCreate() {
    if (_gameStateEvent)
        _gameStateEvent->AddListener(
            GameEventListener<GameState>::Of<&CanvasManager::UpdateGameStateEvent>(this));
}

void CanvasManager::OnDestroy() {
    if (_gameStateEvent)
        _gameStateEvent->RemoveListener(
            GameEventListener<GameState>::Of<&CanvasManager::UpdateGameStateEvent>(this));
}

// The boot has the screens loaded before this scene starts; where this scene brings the UI manager
// along, its screens finish loading in the first frame, before anything the scene asked for after
// them, and the screens open then.
void CanvasManager::OnStart() {
    engine::Handle<CanvasManager> self(this);
    auto open = [self] {
        if (self)
            self->OpenScreens();
    };
    if (UIManager* screens = UIManager::Instance())
        screens->WhenAllUILoaded(open);
    else
        open();
}

// Every component of the scene exists by now, so the three flags are the ones their owners raise.
void CanvasManager::OpenScreens() {
    Checks checks;
    if (_loadSceneMng)
        checks.push_back(_loadSceneMng->IsLoadAllSceneCompleted);
    if (_loadAssetMng)
        checks.push_back(_loadAssetMng->IsLoadAllAssetCompleted);
    if (_gameManager)
        checks.push_back(_gameManager->IsLoadComleted);
    ShowLoadUI(checks);
    ShowMainUI();
    ShowStartUI();
}

// Without a loading screen (a scene that serves none) there is no bar to wait for: the game goes on
// at once, so that it is still played.
void CanvasManager::ShowLoadUI(const Checks& checkDatas) {
    _loadingUI = ShowUIAs<LoadingUI>(UITypeName::Loading);
    engine::Handle<CanvasManager> self(this);
    if (!_loadingUI) {
        LoadingComplete();
        return;
    }
    _loadingUI->SetCallback(nullptr, [self] {
        if (self)
            self->LoadingClose();
    });
    _loadingUI->StartLoadingPanel(
        kLoadingSeconds, kLoadingFrom, kLoadingEnd,
        [self] {
            if (self)
                self->LoadingComplete();
        },
        false, checkDatas);
}

void CanvasManager::LoadingComplete() {
    const int firstOpen = engine::Prefs::GetInt(FirstOpenAppKey, 0);
    AppOpenAdManager* appOpen = AppOpenAdManager::Instance();
    if (appOpen)
        appOpen->IsCanShowResume = firstOpen > 0;
    engine::Handle<CanvasManager> self(this);
    auto close = [self] {
        if (self)
            self->CloseLoadingScreen();
    };
    if (firstOpen <= 0) {
        const FirebaseManager* remote = FirebaseManager::Instance();
        if (remote && remote->show_open_ads_first_open && appOpen)
            appOpen->ShowAppOpenAd(close);
        else
            close();
        engine::Prefs::SetInt(FirstOpenAppKey, 1);
    } else if (appOpen) {
        appOpen->ShowAppOpenAd(close);
    } else {
        close();
    }
}

// The loading screen's close callback does the rest; without a loading screen it is done here.
void CanvasManager::CloseLoadingScreen() {
    if (_loadingUI)
        _loadingUI->OnCloseUI();
    else
        LoadingClose();
}

// Play begins here, however long the loading took: physics steps at its own fixed rate under the
// frames, and a fresh physics clock makes the level play the same after any loading time.
void CanvasManager::LoadingClose() {
    _isLoadFirstUI = true;
    GetWorld().RestartPhysicsClock();
    if (_gameManager)
        _gameManager->ChangeGameState(GameState::Ready);
    if (_audioManager)
        _audioManager->PlayMusicAudio();
    if (IBaseAdsManager* ads = IBaseAdsManager::Current())
        ads->ShowBanner(true);
}

void CanvasManager::ShowMainUI() {
    _mainUI = ShowUI(UITypeName::MainUI);
}

// The state change is announced before the start screen shows.
void CanvasManager::ShowStartUI() {
    if (_gameManager)
        _gameManager->ChangeGameState(GameState::Start);
    _startUI = ShowUI(UITypeName::StartUI);
}

void CanvasManager::ShowInGameUI() {
    _ingameUI = ShowUI(UITypeName::InGameUI);
}

void CanvasManager::StartGame() {
    if (!_gameManager)
        return;
    _gameManager->ChangeGameState(GameState::Play);
    _gameManager->JumpStartBottle();
}

void CanvasManager::CloseStartUI() {
    if (_startUI)
        _startUI->OnCloseUI();
}

void CanvasManager::UpdateGameStateEvent(GameState gameState) {
    switch (gameState) {
        case GameState::Ready:
            if (_isLoadFirstUI && _gameManager && !_gameManager->IsRevived()) {
                ShowMainUI();
                ShowStartUI();
            }
            break;
        case GameState::Play:
            CloseStartUI();
            ShowInGameUI();
            break;
        case GameState::Win:
        case GameState::Lose:
            if (_ingameUI)
                _ingameUI->OnCloseUI();
            break;
        case GameState::None:
        case GameState::Start:
            break;
    }
}

}  // namespace Upright
