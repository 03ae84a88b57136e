/*
 * Fills in the level numbers and the finish bonus each time the HUD is shown, and moves the
 * progress bar whenever the progress channel reports a value between creation and destruction.
 */
#include "game/ui/InGameUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/di/Injector.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/GameManager.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {

void InGameUI::Describe(engine::TypeBuilder<InGameUI>& t) {
    BaseUI::Describe(t);
    t.Field("_levelProcessEvent", &InGameUI::_levelProcessEvent);
    t.Field("_slLevelProcess", &InGameUI::_slLevelProcess);
    t.Field("_txtCurrentLevel", &InGameUI::_txtCurrentLevel);
    t.Field("_txtNextLevel", &InGameUI::_txtNextLevel);
    t.Field("_txtFinishBonus", &InGameUI::_txtFinishBonus);
}

void InGameUI::DeclareInjected(engine::Injector& in) {
    in.Fill(_gameManager);
}

void InGameUI::OnCreate() {
    Inject(*this, GameScope::Global);
    if (_levelProcessEvent)
        _levelProcessEvent->AddListener(GameEventListener<float>::Of<&InGameUI::UpdateLevelProcess>(this));
}

void InGameUI::OnDestroy() {
    // Has to name the same method and object as the listener added in OnCreate, or a channel that
    // outlives this screen would go on calling it.
    if (_levelProcessEvent)
        _levelProcessEvent->RemoveListener(GameEventListener<float>::Of<&InGameUI::UpdateLevelProcess>(this));
    NormalUI::OnDestroy();
}

// The stored level counts from 0; the player's from 1.
void InGameUI::OnUiShow() {
    NormalUI::OnUiShow();
    const auto* save = MorvaneSdk::GameTool::SaveData::SaveManager::Instance();
    // A stored level of 4 shows as 5 and 6; without a save manager the texts read 1 and 2.
    const int level = save ? save->GameData().Level : 0;
    if (_txtCurrentLevel)
        _txtCurrentLevel->SetFormat(kLevelFormat, level + 1);
    if (_txtNextLevel)
        _txtNextLevel->SetFormat(kLevelFormat, level + 2);
    if (engine::Text* bonus = _txtFinishBonus.Get()) {
        // Without a game manager the multiplier is 1, which hides the text below.
        const float multiplier = _gameManager ? _gameManager->FinishBonus() : 1.0f;
        bonus->SetFormat(kBonusFormat, multiplier);
        bonus->Owner().SetActive(multiplier > 1.0f);
    }
    // Clears what the last level left on the bar.
    UpdateLevelProcess(0.0f);
}

void InGameUI::UpdateLevelProcess(float process) {
    if (_slLevelProcess)
        _slLevelProcess->SetValue(process);
}

}  // namespace Upright
