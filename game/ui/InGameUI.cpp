#include "game/ui/InGameUI.h"

#include <algorithm>
#include <cmath>

#include "sdk/save_data/SaveManager.h"

namespace Upright {

void InGameUI::Describe(engine::TypeBuilder<InGameUI>& t) {
    BaseUI::Describe(t);
    t.Field("_levelProcessEvent", &InGameUI::_levelProcessEvent);
    t.Field("_fillLevelProcess", &InGameUI::_fillLevelProcess);
    t.Field("_txtCurrentLevel", &InGameUI::_txtCurrentLevel);
    t.Field("_txtNextLevel", &InGameUI::_txtNextLevel);
}

void InGameUI::OnCreate() {
    if (_levelProcessEvent)
        _levelProcessEvent->AddListener(GameEventListener<float>::Of<&InGameUI::UpdateLevelProcess>(this));
}

void InGameUI::OnDestroy() {
    if (_levelProcessEvent)
        _levelProcessEvent->RemoveListener(GameEventListener<float>::Of<&InGameUI::UpdateLevelProcess>(this));
    NormalUI::OnDestroy();
}

// The stored level counts from 0; the player's from 1.
void InGameUI::OnUiShow() {
    NormalUI::OnUiShow();
    const auto* save = MorvaneSdk::GameTool::SaveData::SaveManager::Instance();
    const int level = save ? save->GameData().Level : 0;
    if (_txtCurrentLevel)
        _txtCurrentLevel->SetFormat(kLevelFormat, level + 1);
    if (_txtNextLevel)
        _txtNextLevel->SetFormat(kLevelFormat, level + 2);
    UpdateLevelProcess(0.0f);
}

void InGameUI::UpdateLevelProcess(float process) {
    if (std::isnan(process))
        return;
    _levelProcess = std::clamp(process, 0.0f, 1.0f);
    if (_fillLevelProcess)
        _fillLevelProcess->SetAnchorMax(engine::Vec2(_levelProcess, 1.0f));
}

}  // namespace Upright
