#include "game/objects/TutorialAreaActive.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/manager/GameSetting.h"
#include "sdk/ui/UIManager.h"

namespace Upright {

void TutorialAreaActive::Describe(engine::TypeBuilder<TutorialAreaActive>& t) {
    t.Field("_bottleTag", &TutorialAreaActive::_bottleTag);
}

void TutorialAreaActive::OnTriggerEnter(engine::Collider& other) {
    if (_isActived || GameSetting::TutorialDoubleJumpCompleted() || !other.Owner().CompareTag(_bottleTag))
        return;
    _isActived = true;
    ShowTutorial();
}

// The tutorial screen has no double-jump step to call yet: the zone stops at opening the screen, and
// says so when even that is not possible.
void TutorialAreaActive::ShowTutorial() {
    using MorvaneSdk::UI::UIManager;
    using MorvaneSdk::UI::UITypeName;
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Warning("TutorialAreaActive: no UIManager; the double-jump tutorial is not shown");
        return;
    }
    if (!ui->TryShowUI(UITypeName::Tutorial, {}, {}, true)) {
        engine::Log::Warning(
            "TutorialAreaActive: the Tutorial screen cannot be shown; the double-jump "
            "tutorial is not shown");
        return;
    }
    engine::Log::Warning(
        "TutorialAreaActive: the Tutorial screen has no double-jump step; only the screen "
        "is shown");
}

}  // namespace Upright
