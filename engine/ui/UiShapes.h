#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Quads of the common UI shapes, from an element's rectangle in its own space and the matrix that
// takes that space to screen pixels. Lengths (radius, border, softness) are in the element's units.
namespace UiShapes {

// Screen pixels per element unit along the element's x and y axes.
Vec2 PixelScale(const glm::mat3& toScreen);
Vec2 ToScreen(const glm::mat3& toScreen, Vec2 p);

struct ShapeStyle {
    float cornerRadius = 0.0f;
    float softness = 0.0f;
    float borderWidth = 0.0f;
    Vec4 borderColor{0.0f};
};

void AddRoundedRect(UiDrawList& list, const glm::mat3& toScreen, const UiRect& rect, Vec4 color,
                    const ShapeStyle& style);

// The rectangle filled with colour except inside `hole` (screen pixels, rounded by holeRadius pixels).
void AddRectWithHole(UiDrawList& list, const glm::mat3& toScreen, const UiRect& rect, Vec4 color,
                     const UiRect& hole, float holeRadius, float softness);

// The rectangle textured with atlas coordinates from uvMin (at rect.min) to uvMax (at rect.max).
void AddTexturedRect(UiDrawList& list, UiDrawMode mode, const SpriteAtlas* atlas, const glm::mat3& toScreen,
                     const UiRect& rect, Vec2 uvMin, Vec2 uvMax, Vec4 color, Vec4 extra = Vec4(0.0f));

}  // namespace UiShapes

}  // namespace engine
