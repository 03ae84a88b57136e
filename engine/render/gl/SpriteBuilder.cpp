/*
 * Turns particles, trails, glyph quads and ground blobs into plain triangles in world or output
 * space. Each builder works out four corners and passes them to one helper, which appends six
 * vertices. The list is only appended to, so several builders can share one, and the list's size
 * before and after a call gives the range to draw.
 */
#include "engine/render/gl/SpriteBuilder.h"

#include <algorithm>

#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

// Corners a (u0 v0), b (u1 v0), c (u1 v1), d (u0 v1) as two triangles.
void AddQuad(std::vector<SpriteVertex>& out, const SpriteVertex& a, const SpriteVertex& b,
             const SpriteVertex& c, const SpriteVertex& d) {
    // The triangles a-b-c and a-c-d share the diagonal a-c and wind the same way. Corners must
    // come in order around the edge, or the quad folds over itself.
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    out.push_back(a);
    out.push_back(c);
    out.push_back(d);
}

}  // namespace

namespace SpriteBuilder {

void AddParticles(std::vector<SpriteVertex>& out, const ParticleEffect& effect, Vec3 right, Vec3 up) {
    for (const ParticleEffect::Particle& p : effect.Particles()) {
        if (p.size <= 0.0f || p.color.a <= 0.0f)
            continue;
        // With unit axes, size is the full edge length: a size of 2 puts each edge 1 from the
        // centre.
        const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        AddQuad(out, {p.position - r - u, {0, 0}, p.color}, {p.position + r - u, {1, 0}, p.color},
                {p.position + r + u, {1, 1}, p.color}, {p.position - r + u, {0, 1}, p.color});
    }
}

void AddTrail(std::vector<SpriteVertex>& out, const TrailRenderer& trail, Vec3 cameraPosition, double now) {
    const std::vector<TrailRenderer::Point>& points = trail.Points();
    // The floor keeps the age division below defined when the trail's time is zero.
    const double life = std::max(double(trail.Time()), 1e-6);
    // From the newest point back to the oldest one still alive.
    size_t oldest = points.size();
    // Relies on points being stored oldest first. With times 1, 2, 3, a life of 2 and now at 3.5,
    // the ages are 2.5, 1.5 and 0.5, so the walk stops at index 1.
    while (oldest > 0 && now - points[oldest - 1].time <= life)
        --oldest;
    if (points.size() - oldest < 2)
        return;
    SpriteVertex previousLeft{}, previousRight{};
    for (size_t i = oldest; i < points.size(); ++i) {
        const Vec3 p = points[i].position;
        // At either end the missing neighbour is the point itself, so the direction there comes
        // from one segment.
        const Vec3 before = points[i > oldest ? i - 1 : i].position;
        const Vec3 after = points[i + 1 < points.size() ? i + 1 : i].position;
        const float age = float(std::clamp((now - points[i].time) / life, 0.0, 1.0));
        // Perpendicular to both the trail's direction and the line to the camera, which shows the
        // ribbon at its full width.
        Vec3 side = glm::cross(after - before, cameraPosition - p);
        const float length = glm::length(side);
        // Coinciding points or a trail seen end on give a cross product near zero, and dividing by
        // it would give unusable corners.
        side = length > 1e-8f ? side / length : Vec3(0.0f, 1.0f, 0.0f);
        const float halfWidth = 0.5f * glm::mix(trail.StartWidth(), trail.EndWidth(), age);
        const Vec4 color = glm::mix(trail.StartColor(), trail.EndColor(), age);
        const SpriteVertex left{p - side * halfWidth, {age, 0.0f}, color};
        const SpriteVertex right{p + side * halfWidth, {age, 1.0f}, color};
        // The first point only supplies an edge; n points give n - 1 quads that share edges and so
        // leave no gaps.
        if (i > oldest)
            AddQuad(out, previousLeft, left, right, previousRight);
        previousLeft = left;
        previousRight = right;
    }
}

void AddText(std::vector<SpriteVertex>& out, const std::vector<Font::Quad>& quads, const glm::mat4& placement,
             Vec4 color) {
    // The w is dropped without a divide, so the placement has to be affine.
    auto at = [&](float x, float y) { return Vec3(placement * Vec4(x, y, 0.0f, 1.0f)); };
    for (const Font::Quad& q : quads)
        AddQuad(out, {at(q.min.x, q.min.y), {q.uvMin.x, q.uvMin.y}, color},
                {at(q.max.x, q.min.y), {q.uvMax.x, q.uvMin.y}, color},
                {at(q.max.x, q.max.y), {q.uvMax.x, q.uvMax.y}, color},
                {at(q.min.x, q.max.y), {q.uvMin.x, q.uvMax.y}, color});
}

void AddBlob(std::vector<SpriteVertex>& out, Vec3 center, Vec2 radii, Vec4 color) {
    const Vec3 x(radii.x, 0.0f, 0.0f), z(0.0f, 0.0f, radii.y);
    AddQuad(out, {center - x - z, {0, 0}, color}, {center + x - z, {1, 0}, color},
            {center + x + z, {1, 1}, color}, {center - x + z, {0, 1}, color});
}

}  // namespace SpriteBuilder

}  // namespace engine
