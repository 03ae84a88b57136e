#pragma once

#include <functional>
#include <optional>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CutoutOverlay.h"
#include "engine/ui/CutoutTouchFilter.h"
#include "engine/ui/UiRect.h"

namespace engine {
class UiSystem;
}

namespace Upright {

// One step's picture on the tutorial overlay: a darkened screen whose cut-out settles onto the
// control the player is to use next (it starts twice its size and shrinks onto it), with the step's
// pointer and text. The cut-out follows its control every frame, so a control that moves keeps its
// hole, and takes the control's size plus _padding, so an item serves a control of any size.
// Touches reach the control through the overlay's filter only once the hole has settled.
//
// Content fields: _unMask (the item's CutoutHole), _aniDuration [0.35] (seconds of the settling),
// _offset (reference pixels added to the control's centre), _padding [24, 24] (reference pixels
// the hole is larger than its control).
class TutorialItemUI : public engine::Component {
  public:
    using Action = std::function<void()>;

    static void Describe(engine::TypeBuilder<TutorialItemUI>& t);

    engine::CutoutHole* UnMask() const { return _unMask.Get(); }
    const engine::SceneObject* Target() const { return _target.Get(); }
    bool IsSettling() const { return _settling.IsActive(); }

    // Moves the cut-out onto the target (none: it stays where it is) and lets touches through once
    // it has settled there.
    void SetUnMaskPosition(engine::SceneObject* target, engine::CutoutTouchFilter* filter,
                           Action endRunAniCallback);
    // Puts the cut-out's centre on this screen point at once; no touch passes through it.
    void SetUnMaskPosition(engine::Vec2 screenPosition, engine::CutoutTouchFilter* filter,
                           Action endRunAniCallback);
    void RunUnMaskAnimation(engine::CutoutTouchFilter* filter, Action endRunAniCallback);

  protected:
    void OnLateUpdate() override;
    void OnDestroy() override;

  private:
    // Puts the hole over the target as it is on the screen now; false when either is not laid out.
    bool FollowTarget();
    std::optional<engine::UiRect> TargetScreenRect(engine::UiSystem& ui) const;

    engine::Handle<engine::CutoutHole> _unMask;
    float _aniDuration = 0.35f;
    engine::Handle<engine::SceneObject> _target;
    engine::Vec3 _offset{0.0f};
    engine::Vec2 _padding{24.0f, 24.0f};
    engine::Tween _settling;
};

}  // namespace Upright
