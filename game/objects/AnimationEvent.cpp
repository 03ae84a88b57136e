/*
 * Turns the function name carried by an animation event into a call on one of two callback lists,
 * passing the event's int on only to the list that takes an id.
 */
#include "game/objects/AnimationEvent.h"

namespace Upright {

void AnimationEvent::Describe(engine::TypeBuilder<AnimationEvent>& t) {
    t.Field("_aniCompletedCallback", &AnimationEvent::_aniCompletedCallback);
    t.Field("_aniCompletedWithIdCallback", &AnimationEvent::_aniCompletedWithIdCallback);
    t.Method("AniamtionCompletedCallback", &AnimationEvent::AniamtionCompletedCallback);
    t.Method("AnimationCompletedCallbackWithID", &AnimationEvent::AnimationCompletedCallbackWithID);
}

void AnimationEvent::AniamtionCompletedCallback() {
    _aniCompletedCallback.Invoke();
}

void AnimationEvent::AnimationCompletedCallbackWithID(int32_t id) {
    _aniCompletedWithIdCallback.Invoke(id);
}

void AnimationEvent::OnAnimationEvent(const std::string& function, int intParameter) {
    // The match is exact, so the spelling "Aniamtion" must stay the same here and in the animation
    // events. An unknown name falls through both tests without a call.
    if (function == "AniamtionCompletedCallback")
        AniamtionCompletedCallback();
    else if (function == "AnimationCompletedCallbackWithID")
        AnimationCompletedCallbackWithID(intParameter);
}

}  // namespace Upright
