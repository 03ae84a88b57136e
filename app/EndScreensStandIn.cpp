#include "app/EndScreensStandIn.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/World.h"
#include "game/events/GameState.h"
#include "game/manager/GameManager.h"
#include "game/ui/LoseUI.h"
#include "game/ui/WinUI.h"
#include "sdk/save_data/SaveChange.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {
namespace {

template <class Screen>
Screen* Shown(engine::World& world) {
    for (Screen* screen : world.FindComponents<Screen>())
        if (screen->Owner().ActiveInHierarchy())
            return screen;
    return nullptr;
}

}  // namespace

bool EndScreensStandIn::ContinueOnTap() {
    switch (_game.GetGameState()) {
        case GameState::Win:
            return ContinueFromWin();
        case GameState::Lose:
            return RetryFromLose();
        default:
            return false;
    }
}

bool EndScreensStandIn::ContinueFromWin() {
    WinUI* win = Shown<WinUI>(_world);
    auto* save = MorvaneSdk::GameTool::SaveData::SaveManager::Instance();
    if (!win || !save)
        return false;
    // The coins and the next level are one save: a process killed between two writes would leave
    // the coins paid and the level still to play, and the next start would pay it again.
    MorvaneSdk::GameTool::SaveData::SaveChange pay(*save);
    // A save edited by hand can hold any total: the sum saturates instead of wrapping.
    const int64_t total = int64_t{save->GameData().Coin} + win->CointEarn();
    save->ChangeCoin(static_cast<int32_t>(std::clamp<int64_t>(total, 0, INT32_MAX)));
    win->OnCloseUI();
    ++save->GameData().Level;
    save->SaveGameData();
    pay.Commit();
    _game.LoadNewLevel();
    return true;
}

bool EndScreensStandIn::RetryFromLose() {
    LoseUI* lose = Shown<LoseUI>(_world);
    if (!lose)
        return false;
    lose->OnCloseUI();
    _game.LoadNewLevel();
    return true;
}

}  // namespace Upright
