#pragma once

#include <functional>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/render/AnimationEventReceiver.h"
#include "engine/render/Animator.h"
#include "sdk/ui/AllwayTopUI.h"

namespace Upright {

// The curtain between levels. Showing it starts its animator's entry state, the opening; the
// opening's end event calls AnimationCompleted(0), which runs AniOpenCallback (the game manager
// loads the next level behind it); PlayAnimationClose plays "TransitionClose", whose end event
// calls AnimationCompleted with a positive id, and the screen closes itself.
//
// The animator sits on the screen's own object (its end events reach the components there) and
// replays its entry state each time the screen is shown.
//
// Content fields: _transAnimator (ref), IsMultiUI.
class TransitionUI : public MorvaneSdk::UI::AllwayTopUI, public engine::AnimationEventReceiver {
  public:
    static constexpr const char* kCloseState = "TransitionClose";
    static constexpr const char* kCompletedEvent = "AnimationCompleted";

    static void Describe(engine::TypeBuilder<TransitionUI>& t);

    // Set by the game manager right after it shows the screen; kept until replaced.
    std::function<void()> AniOpenCallback;

    // A positive id ends the closing (the screen closes); any other ends the opening.
    void AnimationCompleted(int id);
    void PlayAnimationClose();

    void OnAnimationEvent(const std::string& function, int intParameter) override;

  private:
    engine::Handle<engine::Animator> _transAnimator;
};

}  // namespace Upright
