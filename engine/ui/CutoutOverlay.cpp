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
    for (const UiNode& other : context.layout.Nodes()) {
        if (!other.hole || other.hole->Overlay() != this)
            continue;
        const UiRect hole = UiLayout::ScreenBounds(other);
        const Vec2 pixels = UiShapes::PixelScale(other.toScreen);
        const float unit = std::min(pixels.x, pixels.y);
        UiShapes::AddRectWithHole(list, node.toScreen, node.rect, DrawColor(node), hole,
                                  other.hole->CornerRadius() * unit, other.hole->Softness() * unit);
        return;
    }
    UiShapes::AddRoundedRect(list, node.toScreen, node.rect, DrawColor(node), {});
}

void CutoutHole::Describe(TypeBuilder<CutoutHole>& t) {
    t.Field("_overlay", &CutoutHole::_overlay);
    t.Field("_cornerRadius", &CutoutHole::_cornerRadius);
    t.Field("_softness", &CutoutHole::_softness);
}

CutoutOverlay* CutoutHole::Overlay() const {
    if (CutoutOverlay* set = _overlay.Get())
        return set;
    const SceneObject* parent = Owner().Parent();
    return parent ? parent->GetComponentInParent<CutoutOverlay>() : nullptr;
}

}  // namespace engine
