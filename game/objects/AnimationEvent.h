#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/render/AnimationEventReceiver.h"

namespace Upright {

// Relays the end events of the animator on the same object to callback lists that content binds:
// an event naming "AniamtionCompletedCallback" invokes _aniCompletedCallback, one naming
// "AnimationCompletedCallbackWithID" invokes _aniCompletedWithIdCallback with the event's int.
// Events naming other functions are for other receivers and are ignored here.
class AnimationEvent : public engine::Component, public engine::AnimationEventReceiver {
  public:
    static void Describe(engine::TypeBuilder<AnimationEvent>& t);

    void AniamtionCompletedCallback();
    void AnimationCompletedCallbackWithID(int32_t id);

    void OnAnimationEvent(const std::string& function, int intParameter) override;

    engine::CallbackList _aniCompletedCallback;
    engine::CallbackListOf<int32_t> _aniCompletedWithIdCallback;
};

}  // namespace Upright
