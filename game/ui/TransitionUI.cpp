/*
 * Turns the animator's named end event into the screen's next move: the integer it carries decides
 * between closing the screen and running the open callback, and events with other names are
 * ignored.
 */
#include "game/ui/TransitionUI.h"

namespace Upright {

void TransitionUI::Describe(engine::TypeBuilder<TransitionUI>& t) {
    BaseUI::Describe(t);
    t.Field("_transAnimator", &TransitionUI::_transAnimator);
}

void TransitionUI::AnimationCompleted(int id) {
    if (id > 0)
        OnCloseUI();
    else if (AniOpenCallback)
        AniOpenCallback();
}

void TransitionUI::PlayAnimationClose() {
    if (_transAnimator)
        _transAnimator->Play(kCloseState);
}

void TransitionUI::OnAnimationEvent(const std::string& function, int intParameter) {
    if (function == kCompletedEvent)
        AnimationCompleted(intParameter);
}

}  // namespace Upright
