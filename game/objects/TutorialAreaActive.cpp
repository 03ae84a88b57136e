/*
 * Waits for a collider with the bottle's tag to enter the zone, then asks the UI manager for the
 * tutorial screen and starts its double-jump part.
 */
#include "game/objects/TutorialAreaActive.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/manager/GameSetting.h"
#include "game/ui/TutorialUI.h"
#include "sdk/ui/UIManager.h"

namespace Upright {

void TutorialAreaActive::Describe(engine::TypeBuilder<TutorialAreaActive>& t) {
    t.Field("_bottleTag", &TutorialAreaActive::_bottleTag);
}

void TutorialAreaActive::OnTriggerEnter(engine::Collider& other) {
    if (_isActived || GameSetting::TutorialDoubleJumpCompleted() || !other.Owner().CompareTag(_bottleTag))
        return;
    // Set before the screen is asked for, so an attempt that fails below is logged once and not
    // repeated on the next entry.
    _isActived = true;
    ShowTutorial();
}

void TutorialAreaActive::ShowTutorial() {
    using MorvaneSdk::UI::UIManager;
    using MorvaneSdk::UI::UITypeName;
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Warning("TutorialAreaActive: no UIManager; the double-jump tutorial is not shown");
        return;
    }
    // The cast gives null both when no screen comes back and when the screen is of another type,
    // so one check covers both.
    auto* tutorial = dynamic_cast<TutorialUI*>(ui->TryShowUI(UITypeName::Tutorial, {}, {}, true));
    if (!tutorial) {
        engine::Log::Warning(
            "TutorialAreaActive: the Tutorial screen cannot be shown; the double-jump "
            "tutorial is not shown");
        return;
    }
    tutorial->ShowTutotialDoubleJump();
}

}  // namespace Upright
