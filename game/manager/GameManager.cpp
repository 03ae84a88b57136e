/*
 * Runs the gameplay loop as a state machine and ties the bottle, map, cameras, screens and saved
 * level together. ChangeGameState stores the state, runs its entry actions and then raises the
 * state event. A level cycle begins when the level manager registers or LoadNewLevel is called,
 * and a newly supplied map controller leads to Ready. A revive also goes through Ready but passes
 * straight on to Play. Scene references are tested before use, so a missing one skips its own step
 * and leaves the rest running.
 */
#include "game/manager/GameManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/routines/Routines.h"
#include "game/controller/BottleController.h"
#include "game/controller/MapController.h"
#include "game/manager/CameraManager.h"
#include "game/manager/FirebaseManager.h"
#include "game/manager/GameAnalyticManager.h"
#include "game/manager/GameSetting.h"
#include "game/manager/LevelManager.h"
#include "game/manager/VibrationManager.h"
#include "game/objects/InteractableObject.h"
#include "game/ui/ShowUI.h"
#include "game/ui/TransitionUI.h"
#include "game/ui/WinUI.h"
#include "sdk/ads/AppOpenAdManager.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {
namespace {

using MorvaneSdk::UI::UITypeName;

constexpr double kShowWinDelay = 2.0;
constexpr double kShowLoseDelay = 1.0;
const engine::Vec3 kStartPosition{0.0f, 3.0f, 0.0f};
const engine::Vec3 kReviveLift{0.0f, 1.0f, 0.0f};

// Without a save manager the game behaves as if level 0 were saved.
int SavedLevel() {
    auto* save = MorvaneSdk::GameTool::SaveData::SaveManager::Instance();
    return save ? save->GameData().Level : 0;
}

}  // namespace

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    t.Field("_camManager", &GameManager::_camManager);
    t.Field("_gameStateEvent", &GameManager::_gameStateEvent);
    t.Field("_gamePrecessEvent", &GameManager::_gamePrecessEvent);
    t.Field("_bottleCtrl", &GameManager::_bottleCtrl);
    t.Field("_coinWinReward", &GameManager::_coinWinReward);
}

// Created with the object, so UpdateLevelManager can set its flag without a null test.
GameManager::GameManager() : IsLoadComleted(std::make_shared<MorvaneSdk::Core::CompletedChecking>()) {}

GameManager::~GameManager() = default;

void GameManager::OnStart() {
    FirebaseManager* remote = FirebaseManager::Instance();
    // Read once: values fetched after this point do not change it for this object. Without a
    // remote manager the rating prompt stays off.
    _checkShowRate = remote && remote->rating_popup;
}

// ---------------------------------------------------------------- state machine

void GameManager::ChangeGameState(GameState state) {
    // Stored before the entry actions, because EnterReady can call this method again. On a revive
    // the inner call sets Play and raises it, then the outer call raises the current state, Play
    // again; setting the state afterwards would put it back to Ready.
    _state = state;
    switch (state) {
        case GameState::Ready:
            EnterReady();
            break;
        case GameState::Start:
            EnterStart();
            break;
        case GameState::Play:
            EnterPlay();
            break;
        case GameState::Win:
            EnterWin();
            break;
        case GameState::Lose:
            EnterLose();
            break;
        case GameState::None:
            break;
    }
    // Ready's entry actions may have moved on (the revive path): announce where they left the state.
    if (_gameStateEvent)
        _gameStateEvent->RaiseEvent(_state);
}

void GameManager::EnterReady() {
    if (_mapCtrl)
        _mapCtrl->ReSetAllInteractableObj();
    if (_bottleCtrl) {
        // The revive position is worked out from where the bottle is now, and the argument is
        // evaluated before ResetBottle moves it.
        _bottleCtrl->ResetBottle(_isRevived ? GetNearRevivePos() : kStartPosition);
        _bottleCtrl->FrezeeRigibodyBottle(true);
    }
    // A revive skips Start, the state that normally releases the bottle, so it is released here.
    // The flag stays set until LoadNewLevel clears it, and until then each entry into Ready takes
    // this branch.
    if (_isRevived) {
        if (_bottleCtrl)
            _bottleCtrl->FrezeeRigibodyBottle(false);
        ChangeGameState(GameState::Play);
    } else {
        // Progress is cleared only for a fresh run; a revive keeps the value it had reached.
        _levelProcessFill = 0.0f;
        auto* save = MorvaneSdk::GameTool::SaveData::SaveManager::Instance();
        if (_bottleCtrl && save)
            _bottleCtrl->ChangeBottleTrail(save->GameData().PlayerTrailID, false);
        CheckShowRate();
    }
    // A new level or a retry starts framed on the bottle; a revive glides on from where it fell.
    if (_camManager && _isRevived)
        _camManager->ChangeWinCamera(false);
    else if (_camManager)
        _camManager->CutToPlayCamera();
}

void GameManager::EnterStart() {
    if (!_bottleCtrl)
        return;
    _bottleCtrl->FrezeeRigibodyBottle(false);
    _bottleCtrl->ShowTrail(true);
}

void GameManager::EnterPlay() {
    auto* appOpen = MorvaneSdk::GameTool::Ads::AppOpenAdManager::Instance();
    // Entering play turns the app-open advert's resume permission back on if something had
    // switched it off.
    if (appOpen && !appOpen->IsCanShowResume)
        appOpen->IsCanShowResume = true;
    if (_bottleCtrl)
        _bottleCtrl->ShowTrail(true);
    if (_mapCtrl)
        _mapCtrl->StartAllInteractableObj();
    GameAnalyticManager::SendStartLevel(SavedLevel());
    IsShowAdsRewardEndGame = false;
}

void GameManager::EnterWin() {
    if (_camManager)
        _camManager->ChangeWinCamera(true);
    if (_bottleCtrl) {
        _bottleCtrl->FrezeeRigibodyBottle(true);
        _bottleCtrl->ShowTrail(false);
    }
    // Later state changes do not cancel it: pressing space during Win still gets the win screen.
    engine::Routines::Delay(
        kShowWinDelay, [this] { ShowWinUI(); }, this);
}

void GameManager::EnterLose() {
    if (_bottleCtrl)
        _bottleCtrl->ShowTrail(false);
    engine::Routines::Delay(
        kShowLoseDelay, [this] { ShowLoseUI(); }, this);
}

void GameManager::ShowWinUI() {
    // The cast gives null both when no screen was shown and when it is of another type; the reward
    // is then not passed on.
    auto* win = dynamic_cast<WinUI*>(ShowUI(UITypeName::WinUI));
    if (!win)
        return;
    // Fractions of a coin are dropped: a reward of 25 with a multiplier of 1.5 is 37.5, and the
    // screen gets 37.
    win->ChangeCoinEarn(static_cast<int>(std::floor(static_cast<float>(_coinWinReward) * _rewardMultiBonus)));
}

void GameManager::ShowLoseUI() {
    ShowUI(UITypeName::LoseUI);
}

// ---------------------------------------------------------------- level cycle

float GameManager::FinishBonus() const {
    // Without a map the bonus is 1, which is neutral in a multiplication.
    return _mapCtrl ? _mapCtrl->FinishBonus() : 1.0f;
}

void GameManager::JumpStartBottle() {
    if (_bottleCtrl)
        _bottleCtrl->JumpStart();
}

void GameManager::UpdateLevelManager(LevelManager* levelManager) {
    _levelManager = levelManager;
    // Marked before loading starts: it tells that the level manager is available, not that a map
    // is in place.
    IsLoadComleted->IsCcompleted = true;
    LoadNewLevel();
}

void GameManager::ChangeMapData(MapController* mapController) {
    // Passing the current controller again does nothing, so it does not restart the level.
    if (mapController == _mapCtrl.Get())
        return;
    _mapCtrl = mapController;
    // The target is set before Ready is entered. A map without an end object leaves the win
    // camera's previous target in place.
    if (_camManager && mapController && mapController->EndObject())
        _camManager->SetWinCamFollow(&mapController->EndObject()->GetTransform());
    ChangeGameState(GameState::Ready);
}

void GameManager::LoadNewLevel() {
    const int level = SavedLevel();
    _isRevived = false;
    // The flag is false until the first load has been requested, and that load runs without the
    // transition screen. When the saved level is already the current map, Ready resets it in
    // place; otherwise the map is loaded and Ready is entered through ChangeMapData.
    if (!_isFirstLoadMap) {
        if (level == _currentMapId) {
            ChangeGameState(GameState::Ready);
        } else {
            if (_levelManager)
                _levelManager->LoadMapWithID(level, nullptr);
            _currentMapId = level;
        }
        _isFirstLoadMap = true;
        return;
    }
    auto* transition = dynamic_cast<TransitionUI*>(ShowUI(UITypeName::TransitionUI));
    // The screen is held by handle because the lambda may run after it is gone. With no transition
    // the handle is empty and closing does nothing.
    engine::Handle<TransitionUI> curtain(transition);
    auto closeCurtain = [curtain] {
        if (curtain)
            curtain->PlayAnimationClose();
    };
    engine::Handle<GameManager> self(this);
    // The level is captured by value, so the one read at the start of this call is loaded even if
    // the save changes while the screen opens.
    auto afterOpening = [self, level, closeCurtain] {
        if (!self)
            return;
        if (level == self->_currentMapId) {
            self->ChangeGameState(GameState::Ready);
            closeCurtain();
        } else {
            // Closing is handed to the loader as its callback here, while the branch above, which
            // loads nothing, closes at once.
            if (self->_levelManager)
                self->_levelManager->LoadMapWithID(level, closeCurtain);
            self->_currentMapId = level;
        }
    };
    if (transition) {
        transition->AniOpenCallback = afterOpening;
    } else {
        // Without the curtain the level still has to load: the player is never left behind it.
        engine::Log::Warning(
            "GameManager: the transition screen could not be shown; loading the level at once");
        afterOpening();
    }
    _isFirstLoadMap = true;
}

void GameManager::WinGame() {
    if (auto* vibration = VibrationManager::Instance())
        vibration->PlayVibrate();
    ChangeGameState(GameState::Win);
}

void GameManager::LoseGame() {
    if (auto* vibration = VibrationManager::Instance())
        vibration->PlayVibratePeek();
    ChangeGameState(GameState::Lose);
}

void GameManager::Revived() {
    // Must be set before Ready is entered, since EnterReady reads it to choose the position and
    // the path.
    _isRevived = true;
    ChangeGameState(GameState::Ready);
}

engine::Vec3 GameManager::GetNearRevivePos() {
    if (_mapCtrl && _bottleCtrl) {
        InteractableObject* behind =
            _mapCtrl->GetNearObjectInPosition(_bottleCtrl->GetTransform().Position(), true);
        if (behind && behind->MainObjCenterPoint()) {
            const engine::Vec3 centre = behind->MainObjCenterPoint()->GetTransform().Position();
            // Depth is replaced by 0 and the bottle is placed one unit above the centre: a centre
            // at (12, 2, 5) gives (12, 3, 0).
            return engine::Vec3(centre.x, centre.y, 0.0f) + kReviveLift;
        }
    }
    // With no usable object the bottle goes to (0, 1, 0), one unit above the origin.
    return kReviveLift;
}

void GameManager::CheckShowRate() {
    if (!_checkShowRate || GameSetting::RateCompleted())
        return;
    const int level = SavedLevel();
    // Matches saved levels 6, 11, 16 and so on; level 1 would pass the remainder test, so it is
    // excluded separately. The level is stored before the popup is shown, which keeps a retry of
    // the same level from asking again.
    if (level > 1 && level != GameSetting::RateShowLevel() && (level - 1) % 5 == 0) {
        GameSetting::SetRateShowLevel(level);
        ShowUI(UITypeName::PopupRate);
    }
}

// ---------------------------------------------------------------- every frame

void GameManager::OnUpdate() {
    if (_state == GameState::Play && _bottleCtrl && _mapCtrl) {
        // Progress is the bottle's x as a share of the end's x: 30 of 120 gives 0.25. It is not
        // clamped, so with a positive end x a bottle behind the origin gives a negative value and
        // one past the end gives more than 1.
        _levelProcessFill = _bottleCtrl->GetTransform().Position().x / _mapCtrl->GetEndPos().x;
        if (_gamePrecessEvent)
            _gamePrecessEvent->RaiseEvent(_levelProcessFill);
    }
    // Checked in every state, outside the Play test above, and it takes the same steps as Revived.
    if (GetWorld().Service<engine::Input>().GetKeyDown(engine::Key::Space)) {
        _isRevived = true;
        ChangeGameState(GameState::Ready);
    }
}

}  // namespace Upright
