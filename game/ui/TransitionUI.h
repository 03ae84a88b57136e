#pragma once

#include <functional>

#include "engine/assets/TypeBuilder.h"
#include "sdk/ui/AllwayTopUI.h"

namespace Upright {

// The curtain between levels: an opening that covers the screen, a callback once it is covered, and
// a closing after which the screen closes itself. Until the animator exists, the two animations are
// timed waits of the given lengths on game time, each ending in AnimationCompleted as its end event.
class TransitionUI : public MorvaneSdk::UI::AllwayTopUI {
  public:
    static void Describe(engine::TypeBuilder<TransitionUI>& t);

    // Set by the game manager right after it shows the screen; kept until replaced.
    std::function<void()> AniOpenCallback;

    void OnUiShow() override;
    // id 0 ends the opening (runs AniOpenCallback), a positive id ends the closing (closes the screen).
    void AnimationCompleted(int id);
    void PlayAnimationClose();

  private:
    float _openDuration = 0.4f;
    float _closeDuration = 0.4f;
};

}  // namespace Upright
