#pragma once

#include <string>

namespace engine {

// Implemented by components that take the events an Animator raises at the end of its states:
// the animator calls every receiver on its own object, in component order.
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    // `function` and `intParameter` are the state's event as authored.
    virtual void OnAnimationEvent(const std::string& function, int intParameter) = 0;
};

}  // namespace engine
