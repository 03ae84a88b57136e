/*
 * Draws a small picture on the CPU into a colour buffer and a depth buffer that the drawing calls
 * share. A mesh goes from DrawMesh, which projects its vertices, to FillTriangle, which weighs
 * them for each covered pixel and asks Shade for the light; a solid pixel then replaces the colour
 * and writes its depth, while a glass one goes through Blend. Discs and ribbons go straight to
 * Blend without looking at depth, so they cover what was drawn before them. Set the view before
 * drawing, since points are projected as the calls come, and draw solids before glass. Downsampled
 * turns the finished picture into bytes.
 */
#include "game/ui/IconRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Upright {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Towards the light: from the upper left, in front of the item.
const Vec3 kToLight = glm::normalize(Vec3(-0.55f, 0.65f, -0.55f));
// One direction serves for the whole picture because the projection is parallel.
const Vec3 kToViewer{0.0f, 0.0f, -1.0f};
// A face turned away from the light keeps 0.42 of its colour; one facing it squarely gets 0.42 +
// 0.62 = 1.04 before Shade clamps the channels to 1.
constexpr float kAmbient = 0.42f;
constexpr float kDiffuse = 0.62f;

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line a-b the
// point lies. With a (0, 0), b (4, 0) and p (0, 3) it is 4 * 3 - 0 = 12.
float Edge(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

// A size below 1 becomes 1, so the buffers are never empty. The depth starts at infinity, so the
// first surface at a finite depth passes the test in FillTriangle. The initialisers rely on the
// order of the members in the class: sizes, then colour, then depth.
IconRaster::IconRaster(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _color(static_cast<size_t>(_width) * static_cast<size_t>(_height), Vec4(0.0f)),
      _depth(_color.size(), std::numeric_limits<float>::infinity()) {}

void IconRaster::SetView(Vec2 centre, float pixelsPerUnit) {
    _centre = centre;
    _pixelsPerUnit = pixelsPerUnit;
}

// View y runs up and pixel y runs down, hence the minus. In a 100 x 100 picture centred on 0 with
// 50 pixels per unit, the point (0.5, 0.5) lands on (75, 25).
Vec2 IconRaster::ToPixel(Vec2 view) const {
    return {0.5f * static_cast<float>(_width) + (view.x - _centre.x) * _pixelsPerUnit,
            0.5f * static_cast<float>(_height) - (view.y - _centre.y) * _pixelsPerUnit};
}

void IconRaster::DrawMesh(const engine::Mesh& mesh, const glm::mat4& toView, Vec4 color, Surface surface,
                          float gloss) {
    // The inverse transpose keeps normals at right angles to their surface when toView scales the
    // axes unequally; toView itself would tilt them.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(toView)));
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec4 view = toView * Vec4(mesh.positions[i], 1.0f);
        const Vec2 pixel = ToPixel(Vec2(view));
        vertices[i].screen = Vec3(pixel, view.z);
        // A vertex without a normal, or with one of zero length, is taken to face the viewer;
        // normalising a zero vector would give values that are not numbers.
        const Vec3 normal = i < mesh.normals.size() ? turn * mesh.normals[i] : Vec3(0.0f, 0.0f, -1.0f);
        vertices[i].normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : Vec3(0.0f, 0.0f, -1.0f);
        vertices[i].color = color * (i < mesh.colors.size() ? mesh.colors[i] : Vec4(1.0f));
    }
    // One or two indices left over at the end make no triangle and are ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // A triangle that names a vertex the mesh does not have is dropped, and the rest of the
        // mesh is still drawn.
        if (a < vertices.size() && b < vertices.size() && c < vertices.size())
            FillTriangle(vertices[a], vertices[b], vertices[c], surface, gloss);
    }
}

// Both faces of every triangle: a solid part hides its far side by depth, and glass shows its far
// wall through the near one, as a bottle does.
void IconRaster::FillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, Surface surface, float gloss) {
    const Vec2 pa(a.screen), pb(b.screen), pc(c.screen);
    const float area = Edge(pa, pb, pc);
    // A triangle seen edge-on covers nothing, and its area is the divisor of the weights below.
    if (std::abs(area) < 1e-6f)
        return;
    // The box is cut to the picture, so Index below stays in range for triangles that lie partly
    // or wholly outside it; for the latter a loop has no turns.
    const int minX = std::max(0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
    const int maxX = std::min(_width - 1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
    const int minY = std::max(0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
    const int maxY = std::min(_height - 1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Dividing by the signed area makes the weights positive inside for either winding: an
            // area of -12 with an edge value of -6 gives 0.5, just as 12 with 6 does. The three
            // weights add up to 1.
            const float wa = Edge(pb, pc, p) / area;
            const float wb = Edge(pc, pa, p) / area;
            const float wc = 1.0f - wa - wb;
            if (wa < 0.0f || wb < 0.0f || wc < 0.0f)
                continue;
            const float depth = wa * a.screen.z + wb * b.screen.z + wc * c.screen.z;
            const size_t index = Index(x, y);
            // At equal depth the surface drawn first stays, so an edge shared by two solid
            // triangles is not painted twice.
            if (depth >= _depth[index])
                continue;
            Vec3 normal = wa * a.normal + wb * b.normal + wc * c.normal;
            normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : Vec3(0.0f, 0.0f, -1.0f);
            // The far side of a face is lit as the face seen from behind.
            if (glm::dot(normal, kToViewer) < 0.0f)
                normal = -normal;
            const Vec4 shaded = Shade(normal, wa * a.color + wb * b.color + wc * c.color, surface, gloss);
            // Glass is tested against the depth but does not write it, so several panes over one
            // pixel all blend, in the order they are drawn. A solid drawn after glass would
            // replace the glass in front of it, which is why solids come first.
            if (surface == Surface::Solid) {
                _depth[index] = depth;
                _color[index] = Vec4(Vec3(shaded), 1.0f);
            } else {
                Blend(index, shaded);
            }
        }
}

// Expects a unit normal already turned towards the viewer. The alpha it returns matters for glass
// alone, since FillTriangle stores solid pixels as opaque.
Vec4 IconRaster::Shade(Vec3 normal, Vec4 color, Surface surface, float gloss) const {
    const float diffuse = std::max(0.0f, glm::dot(normal, kToLight));
    const Vec3 half = glm::normalize(kToLight + kToViewer);
    // The power of 28 keeps the shine to normals close to halfway between the light and the
    // viewer. The 0.25 gives even a part with gloss 0 a faint one.
    const float highlight = std::pow(std::max(0.0f, glm::dot(normal, half)), 28.0f) * (0.25f + gloss);
    Vec3 lit = Vec3(color) * (kAmbient + kDiffuse * diffuse) + Vec3(highlight);
    float alpha = color.a;
    if (surface == Surface::Glass) {
        // Glass shows mostly where it turns away from the viewer: its outline and its shine.
        const float rim = std::pow(1.0f - std::abs(glm::dot(normal, kToViewer)), 2.0f);
        lit = glm::mix(lit, Vec3(1.0f), 0.35f * rim);
        // With a colour alpha of 0.5, a normal 60 degrees from the viewer has a rim of (1 - 0.5)²
        // = 0.25 and, without highlight, an alpha of 0.3 + 0.1375 = 0.4375. The cap of 0.9 lets a
        // little of what is behind show through.
        alpha = std::clamp(color.a * 0.6f + 0.55f * rim + highlight, 0.0f, 0.9f);
    }
    return Vec4(glm::clamp(lit, Vec3(0.0f), Vec3(1.0f)), alpha);
}

void IconRaster::Blend(size_t index, Vec4 color) {
    Vec4& under = _color[index];
    // Lays the colour over the pixel with straight alpha. White at 0.5 over opaque black gives
    // alpha 1 and grey 0.5; over a clear pixel it stays pure white with alpha 0.5, because the sum
    // is divided by the new alpha.
    const float alpha = color.a + under.a * (1.0f - color.a);
    // Clear over clear: nothing to add, and the division below would be by zero.
    if (alpha <= 0.0f)
        return;
    const Vec3 rgb = (Vec3(color) * color.a + Vec3(under) * under.a * (1.0f - color.a)) / alpha;
    under = Vec4(rgb, alpha);
}

void IconRaster::DrawDisc(Vec2 centre, float radius, Vec4 color) {
    const Vec2 c = ToPixel(centre);
    const float r = radius * _pixelsPerUnit;
    const int minX = std::max(0, static_cast<int>(c.x - r - 1.0f)), maxX = std::min(_width - 1, static_cast<int>(c.x + r + 1.0f));
    const int minY = std::max(0, static_cast<int>(c.y - r - 1.0f)), maxY = std::min(_height - 1, static_cast<int>(c.y + r + 1.0f));
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const float distance = glm::length(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - c);
            // The edge fades over one pixel: with r = 10, a pixel centre 9.5 away is fully
            // covered, one at 10 by half and one at 10.5 not at all.
            const float cover = std::clamp(r - distance + 0.5f, 0.0f, 1.0f);
            if (cover > 0.0f)
                Blend(Index(x, y), Vec4(Vec3(color), color.a * cover));
        }
}

// Each pixel takes the nearest point of the polyline: its width and colour there decide whether and
// how it is covered, so the band has no seams where segments meet.
void IconRaster::DrawRibbon(const std::vector<Vec2>& points, float startWidth, float endWidth, Vec4 startColor,
                            Vec4 endColor) {
    if (points.size() < 2)
        return;
    std::vector<Vec2> pixels;
    // The length of the line up to each point, in pixels, so that width and colour run evenly
    // along it however unevenly the points are spaced.
    std::vector<float> along{0.0f};
    for (const Vec2& p : points)
        pixels.push_back(ToPixel(p));
    for (size_t i = 1; i < pixels.size(); ++i)
        along.push_back(along.back() + glm::length(pixels[i] - pixels[i - 1]));
    // Points that all coincide give a length of 0; the floor keeps the division for u valid.
    const float length = std::max(along.back(), 1e-3f);
    // A pixel farther than half the widest band (and the half pixel of its soft edge) from the line
    // is never covered, so a segment farther than that is never the nearest point of a covered
    // pixel: each row looks only at the segments whose box, grown by that much, reaches it, and
    // each pixel at those whose box holds it.
    const float reachPixels = 0.5f * std::max(startWidth, endWidth) * _pixelsPerUnit + 1.0f;
    struct Reach {
        Vec2 min, max;
    };
    std::vector<Reach> reach;
    for (size_t i = 1; i < pixels.size(); ++i)
        reach.push_back({glm::min(pixels[i - 1], pixels[i]) - Vec2(reachPixels),
                         glm::max(pixels[i - 1], pixels[i]) + Vec2(reachPixels)});
    std::vector<size_t> rowSegments;
    for (int y = 0; y < _height; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        rowSegments.clear();
        for (size_t i = 1; i < pixels.size(); ++i)
            if (py >= reach[i - 1].min.y && py <= reach[i - 1].max.y)
                rowSegments.push_back(i);
        if (rowSegments.empty())
            continue;
        for (int x = 0; x < _width; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, py);
            float best = std::numeric_limits<float>::infinity(), bestAlong = 0.0f;
            for (const size_t i : rowSegments) {
                if (p.x < reach[i - 1].min.x || p.x > reach[i - 1].max.x)
                    continue;
                const Vec2 segment = pixels[i] - pixels[i - 1];
                const float span = glm::dot(segment, segment);
                // The nearest point is held between the segment's ends; a repeated point makes a
                // segment of no length, for which t is 0.
                const float t = span > 0.0f ? std::clamp(glm::dot(p - pixels[i - 1], segment) / span, 0.0f, 1.0f) : 0.0f;
                const float distance = glm::length(p - (pixels[i - 1] + t * segment));
                if (distance < best) {
                    best = distance;
                    bestAlong = along[i - 1] + t * std::sqrt(span);
                }
            }
            // Also skips a pixel that no segment's box held, where best is still infinity.
            if (best > reachPixels)
                continue;
            const float u = bestAlong / length;
            const float halfWidth = 0.5f * glm::mix(startWidth, endWidth, u) * _pixelsPerUnit;
            const float cover = std::clamp(halfWidth - best + 0.5f, 0.0f, 1.0f);
            if (cover <= 0.0f)
                continue;
            // Brighter along its middle, as a streak of light is.
            const float core = 1.0f - std::clamp(best / std::max(halfWidth, 0.5f), 0.0f, 1.0f);
            Vec4 color = glm::mix(startColor, endColor, u);
            color = Vec4(glm::mix(Vec3(color), Vec3(1.0f), 0.35f * core * core), color.a * cover);
            // One blend per pixel, however many segments reach it, so a see-through ribbon does
            // not grow denser at its joints.
            Blend(Index(x, y), color);
        }
    }
}

std::vector<uint8_t> IconRaster::Downsampled(int factor) const {
    factor = std::max(factor, 1);
    // Columns and rows that do not fill a whole block are left out: a width of 5 with a factor of
    // 2 gives 2. A factor larger than the picture gives no bytes.
    const int width = _width / factor, height = _height / factor;
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Vec3 rgb(0.0f);
            float alpha = 0.0f;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const Vec4 c = At(x * factor + dx, y * factor + dy);
                    // Weighting by alpha keeps clear pixels from darkening the edge: one opaque
                    // red pixel and three clear ones give pure red with alpha 0.25, stored as 64.
                    rgb += Vec3(c) * c.a;
                    alpha += c.a;
                }
            const Vec3 mean = alpha > 0.0f ? rgb / alpha : Vec3(0.0f);
            const float coverage = alpha / static_cast<float>(factor * factor);
            uint8_t* out = &bytes[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = static_cast<uint8_t>(std::lround(std::clamp(mean[ch], 0.0f, 1.0f) * 255.0f));
            out[3] = static_cast<uint8_t>(std::lround(std::clamp(coverage, 0.0f, 1.0f) * 255.0f));
        }
    return bytes;
}

}  // namespace Upright
