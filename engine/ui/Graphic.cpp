/*
 * Multiplies a graphic's colour by its tint; node alpha scales only the alpha channel.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UiLayout.h"

namespace engine {

Vec4 Graphic::DrawColor(const UiNode& node) const {
    Vec4 color = _color * _stateTint;
    color.a *= node.alpha;
    return color;
}

}  // namespace engine
