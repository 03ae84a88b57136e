#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

namespace engine::MeshFactory {
namespace {

constexpr float kPi = 3.14159265358979f;
// Profile turns sharper than this get a hard edge; gentler ones are smoothed over.
constexpr float kSmoothLimitDegrees = 35.0f;
constexpr int kMinSegments = 3;
constexpr int kMaxSegments = 256;

int ClampSegments(int segments) {
    return std::clamp(segments, kMinSegments, kMaxSegments);
}

uint32_t AddVertex(Mesh& mesh, Vec3 position, Vec3 normal) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.colors.push_back(Vec4(1.0f));
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

// Adds the triangle wound so that its front faces along its corners' normals (see Mesh.h); a
// triangle without area is left out.
void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const Vec3& pa = mesh.positions[a];
    const Vec3 front = glm::cross(mesh.positions[c] - pa, mesh.positions[b] - pa);
    if (glm::dot(front, front) <= 1e-14f)
        return;
    const Vec3 outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(front, outward) < 0.0f)
        std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat convex polygon with its own vertices, corners in order around it.
void AddFlatPolygon(Mesh& mesh, const std::vector<Vec3>& corners, Vec3 normal) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (const Vec3& corner : corners)
        AddVertex(mesh, corner, normal);
    for (uint32_t i = 1; i + 1 < corners.size(); ++i)
        AddTriangle(mesh, first, first + i, first + i + 1);
}

Vec3 Around(float radius, float y, float angle) {
    return Vec3(radius * std::cos(angle), y, radius * std::sin(angle));
}

float AngleOf(int segment, int segments) {
    return 2.0f * kPi * static_cast<float>(segment) / segments;
}

// Outward normal, in the profile's (radius, y) plane, of the profile edge from a to b.
Vec2 EdgeNormal(Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    Vec2 n(d.y, -d.x);
    float length = glm::length(n);
    return length > 0.0f ? n / length : Vec2(1, 0);
}

// The profile normal at the end of an edge where it meets its neighbour: shared when the turn is
// gentle, the edge's own when it is sharp.
Vec2 JoinNormal(Vec2 own, const Vec2* neighbour) {
    if (!neighbour)
        return own;
    const float cosLimit = std::cos(kSmoothLimitDegrees * kPi / 180.0f);
    if (glm::dot(own, *neighbour) < cosLimit)
        return own;
    Vec2 sum = own + *neighbour;
    float length = glm::length(sum);
    return length > 0.0f ? sum / length : own;
}

// At a point on the axis the surface closes smoothly (a pole) when the edge meets the axis nearly
// square; otherwise it ends in a tip whose faces keep their own slope.
Vec2 AxisNormal(Vec2 own) {
    const float cosLimit = std::cos(kSmoothLimitDegrees * kPi / 180.0f);
    if (std::abs(own.y) >= cosLimit)
        return Vec2(0.0f, own.y > 0.0f ? 1.0f : -1.0f);
    return own;
}

Vec3 Spin(Vec2 profileNormal, float angle) {
    return glm::normalize(
        Vec3(profileNormal.x * std::cos(angle), profileNormal.y, profileNormal.x * std::sin(angle)));
}

void AddLatheBand(Mesh& mesh, Vec2 a, Vec2 b, Vec2 normalA, Vec2 normalB, int segments) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    const bool aOnAxis = a.x <= 0.0f;
    const bool bOnAxis = b.x <= 0.0f;
    if (aOnAxis && bOnAxis)
        return;
    // Two rings of segments + 1 vertices (the seam repeats); a point on the axis gets one vertex per
    // segment at the segment's middle angle so that each face there keeps a sensible normal.
    for (int s = 0; s <= segments; ++s) {
        float angle = AngleOf(s, segments);
        float middle = AngleOf(s, segments) + kPi / segments;
        AddVertex(mesh, Around(std::max(a.x, 0.0f), a.y, angle), Spin(normalA, aOnAxis ? middle : angle));
        AddVertex(mesh, Around(std::max(b.x, 0.0f), b.y, angle), Spin(normalB, bOnAxis ? middle : angle));
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t a0 = first + 2 * s, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
        // A corner on the axis is the face's middle vertex (the first of its pair).
        if (aOnAxis)
            AddTriangle(mesh, a0, b1, b0);
        else if (bOnAxis)
            AddTriangle(mesh, a0, a1, b0);
        else {
            AddTriangle(mesh, a0, a1, b1);
            AddTriangle(mesh, a0, b1, b0);
        }
    }
}

void AddDisc(Mesh& mesh, float radius, float y, float facing, int segments) {
    std::vector<Vec3> corners;
    for (int s = 0; s < segments; ++s)
        corners.push_back(Around(radius, y, AngleOf(s, segments)));
    AddFlatPolygon(mesh, corners, Vec3(0.0f, facing, 0.0f));
}

Mesh Finish(Mesh mesh) {
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace

Mesh Box(Vec3 size) {
    Mesh mesh;
    const Vec3 h = glm::max(size, Vec3(0.0f)) * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n(0.0f);
            n[axis] = sign;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::vector<Vec3> corners;
            for (auto [su, sv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                Vec3 p(0.0f);
                p[axis] = sign * h[axis];
                p[u] = su * h[u];
                p[v] = sv * h[v];
                corners.push_back(p);
            }
            AddFlatPolygon(mesh, corners, n);
        }
    return Finish(std::move(mesh));
}

Mesh BeveledBox(Vec3 size, float bevel) {
    const Vec3 h = glm::max(size, Vec3(0.0f)) * 0.5f;
    const float b = std::clamp(bevel, 0.0f, std::min(h.x, h.z) * 0.999f);
    if (b <= 0.0f)
        return Box(size);
    // The octagon of the horizontal cross-section, around the y axis.
    const std::vector<Vec2> outline{{h.x - b, -h.z}, {h.x, -h.z + b}, {h.x, h.z - b},   {h.x - b, h.z},
                                    {-h.x + b, h.z}, {-h.x, h.z - b}, {-h.x, -h.z + b}, {-h.x + b, -h.z}};
    Mesh mesh;
    std::vector<Vec3> bottom, top;
    for (const Vec2& p : outline) {
        bottom.emplace_back(p.x, -h.y, p.y);
        top.emplace_back(p.x, h.y, p.y);
    }
    AddFlatPolygon(mesh, bottom, Vec3(0, -1, 0));
    AddFlatPolygon(mesh, top, Vec3(0, 1, 0));
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        const Vec2 d = q - p;
        Vec3 n = glm::normalize(Vec3(d.y, 0.0f, -d.x));
        if (glm::dot(Vec2(n.x, n.z), p + q) < 0.0f)
            n = -n;
        AddFlatPolygon(mesh, {bottom[i], bottom[(i + 1) % 8], top[(i + 1) % 8], top[i]}, n);
    }
    return Finish(std::move(mesh));
}

Mesh Cylinder(float radius, float height, int segments) {
    const float r = std::max(radius, 0.0f), y = std::max(height, 0.0f) * 0.5f;
    return Lathe({{r, -y}, {r, y}}, segments, true, true);
}

Mesh Cone(float radius, float height, int segments) {
    const float r = std::max(radius, 0.0f), y = std::max(height, 0.0f) * 0.5f;
    return Lathe({{r, -y}, {0.0f, y}}, segments, true, false);
}

Mesh Sphere(float radius, int segments) {
    const int around = ClampSegments(segments);
    const int rings = std::max(2, around / 2);
    const float r = std::max(radius, 0.0f);
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        float angle = -0.5f * kPi + kPi * static_cast<float>(i) / rings;
        float ringRadius = (i == 0 || i == rings) ? 0.0f : r * std::cos(angle);
        profile.emplace_back(ringRadius, r * std::sin(angle));
    }
    return Lathe(profile, around, false, false);
}

Mesh Quad(Vec2 size) {
    Mesh mesh;
    const Vec2 h = glm::max(size, Vec2(0.0f)) * 0.5f;
    AddFlatPolygon(mesh, {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}}, Vec3(0, 0, -1));
    return Finish(std::move(mesh));
}

Mesh Lathe(const std::vector<Vec2>& profile, int segments, bool capBottom, bool capTop) {
    Mesh mesh;
    const int around = ClampSegments(segments);
    std::vector<Vec2> points;
    for (const Vec2& p : profile)
        if (points.empty() || glm::distance(points.back(), p) > 1e-6f)
            points.push_back(Vec2(std::max(p.x, 0.0f), p.y));
    if (points.size() < 2)
        return Finish(std::move(mesh));

    std::vector<Vec2> edgeNormals;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        edgeNormals.push_back(EdgeNormal(points[i], points[i + 1]));
    for (size_t i = 0; i < edgeNormals.size(); ++i) {
        const Vec2* before = i > 0 ? &edgeNormals[i - 1] : nullptr;
        const Vec2* after = i + 1 < edgeNormals.size() ? &edgeNormals[i + 1] : nullptr;
        Vec2 normalA = points[i].x <= 0.0f ? AxisNormal(edgeNormals[i]) : JoinNormal(edgeNormals[i], before);
        Vec2 normalB =
            points[i + 1].x <= 0.0f ? AxisNormal(edgeNormals[i]) : JoinNormal(edgeNormals[i], after);
        AddLatheBand(mesh, points[i], points[i + 1], normalA, normalB, around);
    }
    if (capBottom && points.front().x > 0.0f)
        AddDisc(mesh, points.front().x, points.front().y, -1.0f, around);
    if (capTop && points.back().x > 0.0f)
        AddDisc(mesh, points.back().x, points.back().y, 1.0f, around);
    return Finish(std::move(mesh));
}

}  // namespace engine::MeshFactory
