/*
 * Registers a canvas with its world's UiSystem while it is enabled, and computes the scale from
 * reference pixels to screen pixels.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("_referenceResolution", &Canvas::_referenceResolution);
    t.Field("_scaleMode", &Canvas::_scaleMode);
    t.Field("_match", &Canvas::_match);
    t.Field("_sortOrder", &Canvas::_sortOrder);
    t.Field("_overrideSorting", &Canvas::_overrideSorting);
    t.Field("_safeAreaInsets", &Canvas::_safeAreaInsets);
}

float Canvas::ScaleFor(Vec2 screen) const {
    // Both sizes are raised to at least 1, so no ratio divides by zero and log2 never gets zero.
    const Vec2 reference = glm::max(_referenceResolution, Vec2(1.0f));
    const float byWidth = std::max(screen.x, 1.0f) / reference.x;
    const float byHeight = std::max(screen.y, 1.0f) / reference.y;
    switch (_scaleMode) {
        case CanvasScaleMode::Shrink:
            return std::max(byWidth, byHeight);
        case CanvasScaleMode::MatchWidthOrHeight: {
            const float t = std::clamp(_match, 0.0f, 1.0f);
            // Blends exponents, not ratios: for 2 and 0.5 with t 0.5 the sum is 0 and the scale 1,
            // where a plain average gives 1.25.
            return std::exp2(std::log2(byWidth) * (1.0f - t) + std::log2(byHeight) * t);
        }
        case CanvasScaleMode::Expand:
            break;
    }
    return std::min(byWidth, byHeight);
}

void Canvas::OnEnable() {
    GetWorld().Service<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    GetWorld().Service<UiSystem>().RemoveCanvas(*this);
}

}  // namespace engine
