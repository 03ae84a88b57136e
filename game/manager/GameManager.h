#pragma once

#include <memory>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/events/FloatGameEvent.h"
#include "game/events/GameState.h"
#include "game/events/GameStateEvent.h"
#include "sdk/core/CompletedChecking.h"

namespace Upright {

class BottleController;
class CameraManager;
class LevelManager;
class MapController;

// Owns the level cycle: the current state and its entry actions, the announcement of every change,
// loading the next level behind the transition, the level progress, the revive position, the win
// reward and when to offer the rating popup.
class GameManager : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<GameManager>& t);

    GameManager();
    ~GameManager() override;

    GameState GetGameState() const { return _state; }
    float LevelProcessFill() const { return _levelProcessFill; }
    bool IsRevived() const { return _isRevived; }
    // The current map's finish multiplier, 1 before a map is there.
    float FinishBonus() const;

    void ChangeGameState(GameState state);
    void JumpStartBottle();
    void LoadNewLevel();
    void UpdateLevelManager(LevelManager* levelManager);
    void ChangeMapData(MapController* mapController);
    void WinGame();
    void LoseGame();
    void ChangeRewardMultiBonus(float multiplier) { _rewardMultiBonus = multiplier; }
    void Revived();
    engine::Vec3 GetNearRevivePos();

    std::shared_ptr<MorvaneSdk::Core::CompletedChecking> IsLoadComleted;
    bool IsShowAdsRewardEndGame = false;

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void EnterReady();
    void EnterStart();
    void EnterPlay();
    void EnterWin();
    void EnterLose();
    void ShowWinUI();
    void ShowLoseUI();
    void CheckShowRate();

    engine::Handle<CameraManager> _camManager;
    engine::Handle<LevelManager> _levelManager;
    std::shared_ptr<GameStateEvent> _gameStateEvent;
    std::shared_ptr<FloatGameEvent> _gamePrecessEvent;
    engine::Handle<BottleController> _bottleCtrl;
    GameState _state = GameState::None;
    engine::Handle<MapController> _mapCtrl;
    int _currentMapId = -1;
    float _levelProcessFill = 0.0f;
    bool _isRevived = false;
    int _coinWinReward = 0;
    float _rewardMultiBonus = 0.0f;
    bool _checkShowRate = false;
    bool _isFirstLoadMap = false;
};

}  // namespace Upright
