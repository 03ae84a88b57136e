#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/events/GameState.h"
#include "game/events/GameStateEvent.h"
#include "game/ui/LoadingUI.h"
#include "sdk/core/CompletedChecking.h"
#include "sdk/ui/BaseUI.h"

namespace Upright {

class AudioManager;
class GameManager;
class LoadAssetManager;
class LoadSceneManager;

// Decides which of the main screens are up in each game state. When the gameplay scene starts it
// puts up the loading screen over the main and start screens, whose bar runs its second half over at
// least 2 s while the scene's managers report their content loaded, and closes it after that (after
// the app-open advert where one is due); from then on
// every fresh Ready shows the main and start screens again, Play swaps the start screen for the HUD,
// and Win and Lose close the HUD (the game manager shows the win and lose screens itself).
//
// Content fields: _gameStateEvent (channel asset), _gameManager, _audioManager, _loadSceneMng,
// _loadAssetMng (refs).
class CanvasManager : public engine::Component {
  public:
    // Settings-store key: 1 once the first loading of the gameplay scene has finished on this
    // installation.
    static constexpr std::string_view FirstOpenAppKey = "FIRST_OPEN_APP";
    // The loading panel this manager runs: at least 2 s, from half the bar to its end.
    static constexpr float kLoadingSeconds = 2.0f;
    static constexpr float kLoadingFrom = 0.5f;
    static constexpr float kLoadingEnd = 1.0f;

    static void Describe(engine::TypeBuilder<CanvasManager>& t);

    using Checks = std::vector<std::shared_ptr<MorvaneSdk::Core::CompletedChecking>>;
    void ShowLoadUI(const Checks& checkDatas);
    // The start screen's tap: play, then the level's first jump.
    void StartGame();
    void CloseStartUI();

    // The loading screen has closed once: the start screen shown from now on takes the player's tap.
    bool IsLoadFirstUI() const { return _isLoadFirstUI; }

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    // The scene's opening: the loading screen over the main and start screens.
    void OpenScreens();
    void ShowMainUI();
    void ShowStartUI();
    void ShowInGameUI();
    void UpdateGameStateEvent(GameState gameState);
    void LoadingComplete();
    void CloseLoadingScreen();
    void LoadingClose();

    std::shared_ptr<GameStateEvent> _gameStateEvent;
    engine::Handle<GameManager> _gameManager;
    engine::Handle<AudioManager> _audioManager;
    engine::Handle<LoadSceneManager> _loadSceneMng;
    engine::Handle<LoadAssetManager> _loadAssetMng;
    engine::Handle<LoadingUI> _loadingUI;
    engine::Handle<MorvaneSdk::UI::BaseUI> _mainUI;
    engine::Handle<MorvaneSdk::UI::BaseUI> _startUI;
    engine::Handle<MorvaneSdk::UI::BaseUI> _ingameUI;
    bool _isLoadFirstUI = false;
};

}  // namespace Upright
