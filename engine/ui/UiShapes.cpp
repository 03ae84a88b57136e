/*
 * Turns each shape into a single quad for the draw list: corners go through the element's matrix
 * to the screen, and each carries a local value, a pixel offset from the shape's centre or an
 * atlas coordinate. Shapes that would show nothing are dropped before that.
 */
#include "engine/ui/UiShapes.h"

#include <algorithm>

namespace engine::UiShapes {

namespace {

// Room outside a shape's edge for its anti-aliased pixels.
constexpr float kEdgePixels = 1.0f;

// The order is the one AddQuad expects; the local values below must follow it too.
void Corners(const glm::mat3& toScreen, const UiRect& r, Vec2 (&out)[4]) {
    out[0] = ToScreen(toScreen, r.min);
    out[1] = ToScreen(toScreen, Vec2(r.max.x, r.min.y));
    out[2] = ToScreen(toScreen, r.max);
    out[3] = ToScreen(toScreen, Vec2(r.min.x, r.max.y));
}

}  // namespace

Vec2 PixelScale(const glm::mat3& m) {
    // The first two columns are where one unit along x and y ends up, so their lengths are the
    // scales, whatever the turn.
    return Vec2(glm::length(Vec2(m[0])), glm::length(Vec2(m[1])));
}

Vec2 ToScreen(const glm::mat3& m, Vec2 p) {
    return Vec2(m * Vec3(p, 1.0f));
}

void AddRoundedRect(UiDrawList& list, const glm::mat3& toScreen, const UiRect& rect, Vec4 color,
                    const ShapeStyle& style) {
    if (rect.Empty() || (color.a <= 0.0f && (style.borderWidth <= 0.0f || style.borderColor.a <= 0.0f)))
        return;
    // Keeps the divisions by the scale below defined when an element is scaled to zero.
    const Vec2 pixels = glm::max(PixelScale(toScreen), Vec2(1e-6f));
    const float unit = std::min(pixels.x, pixels.y);
    const Vec2 half = rect.Size() * 0.5f * pixels;
    // Half sizes of 50 by 20 pixels limit a radius of 30 to 20, which makes the short sides full
    // half circles.
    const float radius = std::clamp(style.cornerRadius * unit, 0.0f, std::min(half.x, half.y));
    const float softness = std::max(style.softness * unit, 0.0f);
    const float margin = kEdgePixels + softness * 0.5f;
    // The margin is in pixels and goes back to element units: 1 pixel at scale 2 widens each side
    // by 0.5.
    const UiRect grown{rect.min - margin / pixels, rect.max + margin / pixels};
    Vec2 corners[4];
    Corners(toScreen, grown, corners);
    const Vec2 c = rect.Center();
    // Offsets are taken before the turn, so the shape stays upright in its own local space.
    const Vec2 local[4] = {(grown.min - c) * pixels, (Vec2(grown.max.x, grown.min.y) - c) * pixels,
                           (grown.max - c) * pixels, (Vec2(grown.min.x, grown.max.y) - c) * pixels};
    list.AddQuad(UiDrawMode::Shape, nullptr, corners, local, color, Vec4(half, radius, softness),
                 style.borderColor, Vec2(std::max(style.borderWidth * unit, 0.0f), 0.0f));
}

void AddRectWithHole(UiDrawList& list, const glm::mat3& toScreen, const UiRect& rect, Vec4 color,
                     const UiRect& hole, float holeRadius, float softness) {
    if (rect.Empty() || color.a <= 0.0f)
        return;
    Vec2 corners[4];
    Corners(toScreen, rect, corners);
    // Local values are screen offsets from the hole's centre; the panel may be turned, the hole not.
    const Vec2 c = hole.Center();
    const Vec2 local[4] = {corners[0] - c, corners[1] - c, corners[2] - c, corners[3] - c};
    const Vec2 half = glm::max(hole.Size() * 0.5f, Vec2(0.0f));
    const float radius = std::clamp(holeRadius, 0.0f, std::min(half.x, half.y));
    list.AddQuad(UiDrawMode::Shape, nullptr, corners, local, color,
                 Vec4(half, radius, std::max(softness, 0.0f)), Vec4(0.0f), Vec2(0.0f, 1.0f));
}

void AddTexturedRect(UiDrawList& list, UiDrawMode mode, const SpriteAtlas* atlas, const glm::mat3& toScreen,
                     const UiRect& rect, Vec2 uvMin, Vec2 uvMax, Vec4 color, Vec4 extra) {
    // Glyphs with a clear fill are still drawn when their outline colour, passed in extra, shows.
    if (rect.Empty() || (color.a <= 0.0f && extra.a <= 0.0f))
        return;
    Vec2 corners[4];
    Corners(toScreen, rect, corners);
    const Vec2 local[4] = {uvMin, Vec2(uvMax.x, uvMin.y), uvMax, Vec2(uvMin.x, uvMax.y)};
    list.AddQuad(mode, atlas, corners, local, color, Vec4(0.0f), extra);
}

}  // namespace engine::UiShapes
