#include "game/ui/TransitionUI.h"

#include "engine/routines/Routines.h"

namespace Upright {

void TransitionUI::Describe(engine::TypeBuilder<TransitionUI>& t) {
    MorvaneSdk::UI::BaseUI::Describe(t);
    t.Field("_openDuration", &TransitionUI::_openDuration);
    t.Field("_closeDuration", &TransitionUI::_closeDuration);
}

void TransitionUI::OnUiShow() {
    AllwayTopUI::OnUiShow();
    engine::Routines::Delay(
        _openDuration, [this] { AnimationCompleted(0); }, this);
}

void TransitionUI::PlayAnimationClose() {
    engine::Routines::Delay(
        _closeDuration, [this] { AnimationCompleted(1); }, this);
}

void TransitionUI::AnimationCompleted(int id) {
    if (id > 0) {
        OnCloseUI();
    } else if (AniOpenCallback) {
        AniOpenCallback();
    }
}

}  // namespace Upright
