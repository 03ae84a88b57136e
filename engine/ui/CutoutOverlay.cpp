/*
 * Draws a panel whole or with a hole cut out, and finds the overlay a hole belongs to. The node's
 * cutout index, which must be set before Emit runs, picks the hole's node from the layout.
 */
#include "engine/ui/CutoutOverlay.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiShapes.h"

namespace engine {

void CutoutOverlay::Describe(TypeBuilder<CutoutOverlay>& t) {
    DescribeGraphic(t);
}

void CutoutOverlay::Emit(UiDrawList& list, const UiNode& node, const UiDrawContext& context) const {
    if (node.cutout < 0) {
        UiShapes::AddRoundedRect(list, node.toScreen, node.rect, DrawColor(node), {});
        return;
    }
    const UiNode& holeNode = context.layout.Nodes()[size_t(node.cutout)];
    const Vec2 pixels = UiShapes::PixelScale(holeNode.toScreen);
    // The bounds are on screen, so radius and softness are scaled to match by the smaller axis: a
    // pixel scale of (2, 3) turns radius 16 into 32.
    const float unit = std::min(pixels.x, pixels.y);
    UiShapes::AddRectWithHole(list, node.toScreen, node.rect, DrawColor(node), UiLayout::ScreenBounds(holeNode),
                              holeNode.hole->CornerRadius() * unit, holeNode.hole->Softness() * unit);
}

void CutoutHole::Describe(TypeBuilder<CutoutHole>& t) {
    t.Field("_overlay", &CutoutHole::_overlay);
    t.Field("_cornerRadius", &CutoutHole::_cornerRadius);
    t.Field("_softness", &CutoutHole::_softness);
}

CutoutOverlay* CutoutHole::Overlay() const {
    if (CutoutOverlay* set = _overlay.Get())
        return set;
    // The search starts at the parent, so an overlay on the hole's own object counts only when set
    // explicitly.
    const SceneObject* parent = Owner().Parent();
    return parent ? parent->GetComponentInParent<CutoutOverlay>() : nullptr;
}

}  // namespace engine
