/*
 * Fits a cut-out over a control and shrinks it into place, opening the touch filter only at the
 * end. Setting a target first detaches the filter, then lays the hole over the control and starts
 * a scale tween, whose completion hands the hole to the filter. Meanwhile the late update repeats
 * the placement every frame; it changes position and size but not scale, so following and settling
 * do not disturb each other.
 */
#include "game/ui/TutorialItemUI.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiShapes.h"
#include "engine/ui/UiSystem.h"

namespace Upright {

void TutorialItemUI::Describe(engine::TypeBuilder<TutorialItemUI>& t) {
    t.Field("_unMask", &TutorialItemUI::_unMask);
    t.Field("_aniDuration", &TutorialItemUI::_aniDuration);
    t.Field("_offset", &TutorialItemUI::_offset);
    t.Field("_padding", &TutorialItemUI::_padding);
}

void TutorialItemUI::SetUnMaskPosition(engine::SceneObject* target, engine::CutoutTouchFilter* filter,
                                       Action endRunAniCallback) {
    // Detaching comes before the early return, so a step without a target does not leave the
    // filter pointing at an earlier hole.
    if (filter)
        filter->SetTarget(nullptr);
    _target = target;
    if (!target || !_unMask)
        return;
    FollowTarget();
    RunUnMaskAnimation(filter, std::move(endRunAniCallback));
}

void TutorialItemUI::SetUnMaskPosition(engine::Vec2 screenPosition, engine::CutoutTouchFilter* filter,
                                       Action /*endRunAniCallback*/) {
    if (filter)
        filter->SetTarget(nullptr);
    if (!_unMask)
        return;
    if (auto* rect = _unMask->Owner().GetComponent<engine::RectTransform>())
        GetWorld().Service<engine::UiSystem>().PlaceAt(*rect, screenPosition);
}

void TutorialItemUI::RunUnMaskAnimation(engine::CutoutTouchFilter* filter, Action endRunAniCallback) {
    if (!_unMask)
        return;
    // Only one tween may drive the hole's scale; an earlier settling would pull against the new
    // one.
    _settling.Kill();
    engine::Transform& hole = _unMask->Owner().GetTransform();
    hole.SetLocalScale(engine::Vec3(2.0f));
    // The completion runs later, when either object may be gone, so it holds handles and tests
    // them.
    engine::Handle<engine::CutoutHole> unMask = _unMask;
    engine::Handle<engine::CutoutTouchFilter> filterHandle(filter);
    _settling = engine::Tweens::Scale(hole, engine::Vec3(1.0f), _aniDuration)
                    .SetEase(engine::Ease::OutQuad)
                    .OnComplete([unMask, filterHandle, callback = std::move(endRunAniCallback)] {
                        if (filterHandle && unMask)
                            filterHandle->SetTarget(unMask.Get());
                        if (callback)
                            callback();
                    });
}

void TutorialItemUI::OnLateUpdate() {
    if (_target && _unMask)
        FollowTarget();
}

void TutorialItemUI::OnDestroy() {
    _settling.Kill();
}

bool TutorialItemUI::FollowTarget() {
    auto* rect = _unMask->Owner().GetComponent<engine::RectTransform>();
    const engine::SceneObject* parent = _unMask->Owner().Parent();
    if (!rect || !parent)
        return false;
    engine::UiSystem& ui = GetWorld().Service<engine::UiSystem>();
    const auto targetRect = TargetScreenRect(ui);
    const engine::UiNode* parentNode = ui.Layout().Find(*parent);
    if (!targetRect || !parentNode)
        return false;
    const engine::Vec2 low = engine::UiLayout::ToLocal(*parentNode, targetRect->min);
    const engine::Vec2 high = engine::UiLayout::ToLocal(*parentNode, targetRect->max);
    // The two spaces may run opposite ways on an axis, hence the absolute value: local corners
    // (-100, 30) and (100, -30) differ by (200, -60), which gives a 200 by 60 control and, with a
    // padding of 24, a 224 by 84 hole.
    rect->SetSizeDelta(glm::abs(high - low) + _padding);
    if (!ui.PlaceAt(*rect, targetRect->Center()))
        return false;
    // Added after the placement, which starts afresh from the target's centre each time, so the
    // offset does not build up over the frames. Its z part is dropped.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vec2(_offset));
    return true;
}

// A hidden target is not laid out; it is framed where it would show in its parent (the shop hides
// the trail tab's lock as the step that points at it begins).
std::optional<engine::UiRect> TutorialItemUI::TargetScreenRect(engine::UiSystem& ui) const {
    if (auto shown = ui.ScreenRect(*_target))
        return shown;
    const auto* element = _target->GetComponent<engine::RectTransform>();
    const engine::SceneObject* parent = _target->Parent();
    const engine::UiNode* parentNode = parent ? ui.Layout().Find(*parent) : nullptr;
    if (!element || !parentNode)
        return std::nullopt;
    // The parent has to be laid out even though the target is not: the target's rectangle is
    // worked out from its own settings inside the parent's.
    const engine::RectTransform::Placement placement = element->Place(parentNode->rect);
    const engine::UiRect local = placement.LocalRect(element->Pivot());
    const engine::Vec2 a = engine::UiShapes::ToScreen(parentNode->toScreen, placement.pivotPosition + local.min);
    const engine::Vec2 b = engine::UiShapes::ToScreen(parentNode->toScreen, placement.pivotPosition + local.max);
    // A transform that flips an axis swaps the corners, so they are sorted again.
    return engine::UiRect{glm::min(a, b), glm::max(a, b)};
}

}  // namespace Upright
