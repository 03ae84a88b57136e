/*
 * Builds meshes with the factory and tests them as geometry: winding, normals, bounds and enclosed
 * volume. Small helpers derive a triangle's front, a signed volume and a polygon's area from
 * positions and indices, so the checks don't lean on the normals the factory wrote. A table of
 * shapes with expected values worked out by hand feeds both the geometry test and the camera test.
 * The rest cover the sphere, lathe smoothing and caps, and appending one mesh to another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/MeshFactory.h"

namespace render_test {
namespace {

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
namespace MeshFactory = engine::MeshFactory;

constexpr float kPi = 3.14159265358979f;

// The front of a triangle in this engine's left-handed convention (see Mesh.h).
Vec3 FrontOf(const Mesh& m, size_t triangle) {
    // The operands are swapped against the usual (b - a) x (c - a). With a = (0,0,0), b = (0,1,0),
    // c = (1,0,0) this is x cross y, so the front is +z. The result has twice the triangle's area
    // as its length, so callers that compare angles normalize it first.
    const Vec3& a = m.positions[m.indices[3 * triangle]];
    const Vec3& b = m.positions[m.indices[3 * triangle + 1]];
    const Vec3& c = m.positions[m.indices[3 * triangle + 2]];
    return glm::cross(c - a, b - a);
}

size_t TriangleCount(const Mesh& m) {
    return m.indices.size() / 3;
}

// Positive for a closed surface whose fronts all face outwards.
float EnclosedVolume(const Mesh& m) {
    float volume = 0.0f;
    for (size_t t = 0; t < TriangleCount(m); ++t) {
        const Vec3& a = m.positions[m.indices[3 * t]];
        const Vec3& b = m.positions[m.indices[3 * t + 1]];
        const Vec3& c = m.positions[m.indices[3 * t + 2]];
        // Sums signed tetrahedra between the origin and each triangle. The minus matches FrontOf:
        // a = (1,0,0), b = (0,0,1), c = (0,1,0) has the front (1,1,1), away from the origin, and a
        // dot (b x c) = -1, so it adds 1/6. Only for a closed mesh is the sum independent of where
        // the origin lies.
        volume -= glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

float PolygonArea(float radius, int sides) {
    // A regular polygon is cut into one triangle per side, each 0.5 r² sin(2π / sides). For radius
    // 0.5 and 16 sides that gives about 0.765, below the circle's 0.785, which is why faceted
    // shapes are compared with this and not with π r².
    return 0.5f * sides * radius * radius * std::sin(2.0f * kPi / sides);
}

// One row of the shape table: a built mesh with the bounds, volume and shading expected of it.
struct ShapeCase {
    std::string name;
    Mesh mesh;
    Vec3 min, max;
    float volume;  // 0: not a closed shape
    bool flat;     // every face has its own vertices with the face's normal
};

std::vector<ShapeCase> Shapes() {
    // The box holds 1.2 * 1.0 * 1.6 = 1.92. The bevel cuts four edges of length 1, each a
    // triangular prism of section 0.2 * 0.2 / 2 = 0.02. The cone is a third of its base times its
    // height. 16 and 12 sides are multiples of four, so vertices can lie on both the x and z axes
    // and the bounds reach the full radius.
    return {
        {"box",
         MeshFactory::Box(Vec3(1.2f, 1.0f, 1.6f)),
         {-0.6f, -0.5f, -0.8f},
         {0.6f, 0.5f, 0.8f},
         1.92f,
         true},
        {"beveled box",
         MeshFactory::BeveledBox(Vec3(2, 1, 1), 0.2f),
         {-1, -0.5f, -0.5f},
         {1, 0.5f, 0.5f},
         2.0f - 4 * 0.02f,
         true},
        {"cylinder",
         MeshFactory::Cylinder(0.5f, 2.0f, 16),
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         PolygonArea(0.5f, 16) * 2.0f,
         false},
        {"cone",
         MeshFactory::Cone(0.5f, 1.5f, 12),
         {-0.5f, -0.75f, -0.5f},
         {0.5f, 0.75f, 0.5f},
         PolygonArea(0.5f, 12) * 1.5f / 3.0f,
         false},
        {"quad", MeshFactory::Quad(Vec2(2, 3)), {-1, -1.5f, 0}, {1, 1.5f, 0}, 0.0f, true},
    };
}

TEST(MeshFactoryTest, ShapesHaveTheirSizeUnitNormalsAndFrontsThatAgreeWithTheirNormals) {
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.name);
        const Mesh& m = c.mesh;
        // Asserted rather than expected, because the loops below index the normals by vertex.
        ASSERT_EQ(m.normals.size(), m.VertexCount());
        ASSERT_EQ(m.colors.size(), m.VertexCount());
        ASSERT_GT(TriangleCount(m), 0u);
        EXPECT_LT(glm::distance(m.GetBounds().Min(), c.min), 1e-5f);
        EXPECT_LT(glm::distance(m.GetBounds().Max(), c.max), 1e-5f);
        for (const Vec3& n : m.normals)
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
        for (size_t t = 0; t < TriangleCount(m); ++t) {
            const Vec3 front = glm::normalize(FrontOf(m, t));
            for (int k = 0; k < 3; ++k) {
                const Vec3& n = m.normals[m.indices[3 * t + k]];
                // Flat shapes need each vertex normal to equal the face's front. Smooth ones
                // average neighbouring faces, so anything within 60 degrees (cosine 0.5) passes.
                EXPECT_GT(glm::dot(front, n), c.flat ? 0.9999f : 0.5f) << "triangle " << t;
            }
        }
        if (c.volume > 0.0f) {
            EXPECT_NEAR(EnclosedVolume(m), c.volume, 1e-4f);
        }
    }
}

TEST(MeshFactoryTest, TrianglesFacingTheCameraWindCounterClockwiseInThePicture) {
    engine::CameraState state;
    state.position = Vec3(0.3f, 0.4f, -10.0f);
    // The aspect ratio has to match the 720 x 1280 size given to WorldToScreen below.
    const engine::CameraView view = engine::CameraView::From(state, 720.0f / 1280.0f);
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.name);
        const Mesh& m = c.mesh;
        size_t facing = 0;
        for (size_t t = 0; t < TriangleCount(m); ++t) {
            Vec2 p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = view.WorldToScreen(m.positions[m.indices[3 * t + k]], Vec2(720, 1280));
            const Vec2 ab = p[1] - p[0], ac = p[2] - p[0];
            // The 2D cross product: ab = (1,0) and ac = (0,1) give +1, a counter-clockwise turn.
            const float screenArea = ab.x * ac.y - ab.y * ac.x;  // > 0: counter-clockwise, y up
            const Vec3& a = m.positions[m.indices[3 * t]];
            const float towards = glm::dot(glm::normalize(FrontOf(m, t)), glm::normalize(state.position - a));
            // Near edge-on the projected area is almost zero and rounding could flip its sign, so
            // such triangles are not judged.
            if (std::abs(towards) < 1e-3f)
                continue;  // seen edge-on
            // Tests both directions: triangles facing away must wind clockwise.
            EXPECT_EQ(screenArea > 0.0f, towards > 0.0f) << "triangle " << t;
            facing += towards > 0.0f;
        }
        EXPECT_GT(facing, 0u);
    }
}

TEST(MeshFactoryTest, SphereIsClosedWithPolesPointingAlongTheAxis) {
    const Mesh sphere = MeshFactory::Sphere(0.5f, 16);
    // 0.125 is 0.5 cubed. Flat facets between points on the sphere cut inside it, so the mesh must
    // hold less than the ideal volume, yet more than 90 percent of it.
    const float ideal = 4.0f / 3.0f * kPi * 0.125f;
    EXPECT_GT(EnclosedVolume(sphere), 0.9f * ideal);
    EXPECT_LT(EnclosedVolume(sphere), ideal);
    for (size_t i = 0; i < sphere.VertexCount(); ++i) {
        const Vec3& p = sphere.positions[i];
        EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
        // Smooth all over: the normal is the direction from the centre.
        EXPECT_GT(glm::dot(sphere.normals[i], glm::normalize(p)), 0.999f) << i;
    }
}

// Distinct normals among the vertices at a position: one where the surface is smooth, more at a
// hard edge.
size_t NormalsAt(const Mesh& m, Vec3 position) {
    std::vector<Vec3> found;
    for (size_t i = 0; i < m.VertexCount(); ++i) {
        if (glm::distance(m.positions[i], position) > 1e-5f)
            continue;
        // Vertices repeated at the position with an equal normal count once; a position without a
        // vertex gives 0.
        bool known = false;
        for (const Vec3& n : found)
            known = known || glm::distance(n, m.normals[i]) < 1e-4f;
        if (!known)
            found.push_back(m.normals[i]);
    }
    return found.size();
}

TEST(MeshFactoryTest, LatheIsSmoothAroundAndAcrossGentleTurnsAndHardAtSharpOnes) {
    // Profile points are (radius, height). From the vertical side the last segment turns by
    // atan(0.02 / 0.1), about 11 degrees, here and by 45 degrees in the sharp profile, so the two
    // fall on either side of the smoothing limit.
    const Mesh gentle = MeshFactory::Lathe({{0.3f, 0}, {0.3f, 1}, {0.28f, 1.1f}}, 12, false, false);
    const Mesh sharp = MeshFactory::Lathe({{0.3f, 0}, {0.3f, 1}, {0.2f, 1.1f}}, 12, false, false);
    EXPECT_EQ(NormalsAt(gentle, Vec3(0.3f, 1, 0)), 1u);
    EXPECT_EQ(NormalsAt(sharp, Vec3(0.3f, 1, 0)), 2u);
    // Around the axis the side's normal is radial at every vertex, the seam included.
    for (size_t i = 0; i < sharp.VertexCount(); ++i)
        if (sharp.positions[i].y < 0.5f) {
            // The rings lie at y = 0, 1 and 1.1, so the filter keeps the bottom one, away from the
            // hard edge at y = 1.
            const Vec3 radial = glm::normalize(Vec3(sharp.positions[i].x, 0, sharp.positions[i].z));
            EXPECT_GT(glm::dot(sharp.normals[i], radial), 0.9999f);
        }
    // A pointed tip keeps its faces' slope rather than pointing along the axis.
    const Mesh cone = MeshFactory::Cone(0.5f, 1.0f, 8);
    for (size_t i = 0; i < cone.VertexCount(); ++i)
        if (cone.positions[i].y > 0.49f) {
            // The side of a cone with radius 0.5 and height 1 has a normal with y = 0.5 /
            // sqrt(1.25), about 0.45; a normal along the axis would have 1.
            EXPECT_LT(cone.normals[i].y, 0.9f);
        }
}

TEST(MeshFactoryTest, LatheCapsCloseTheEndsThatAskForThem) {
    // Counts the triangles whose front points straight along +y or -y, as only cap triangles of an
    // upright tube do.
    auto facesAlong = [](const Mesh& m, float y) {
        size_t count = 0;
        for (size_t t = 0; t < TriangleCount(m); ++t)
            count += glm::dot(glm::normalize(FrontOf(m, t)), Vec3(0, y, 0)) > 0.9999f;
        return count;
    };
    const std::vector<Vec2> tube{{0.3f, 0}, {0.3f, 1}};
    for (bool bottom : {false, true})
        for (bool top : {false, true}) {
            SCOPED_TRACE(std::to_string(bottom) + std::to_string(top));
            const Mesh m = MeshFactory::Lathe(tube, 8, bottom, top);
            // A cap over 8 sides takes 8 - 2 = 6 triangles.
            EXPECT_EQ(facesAlong(m, -1.0f), bottom ? 6u : 0u);
            EXPECT_EQ(facesAlong(m, 1.0f), top ? 6u : 0u);
            if (bottom && top) {
                // The tube is 1 high, so its volume equals the area of its base.
                EXPECT_NEAR(EnclosedVolume(m), PolygonArea(0.3f, 8), 1e-5f);
            }
        }
    // An end on the axis needs no cap: the profile closes itself.
    const Mesh closed = MeshFactory::Lathe({{0, 0}, {0.3f, 0}, {0.3f, 1}, {0, 1}}, 8, true, true);
    EXPECT_NEAR(EnclosedVolume(closed), PolygonArea(0.3f, 8), 1e-5f);
    // A single profile point spans no surface, and asking for caps does not add any.
    EXPECT_EQ(TriangleCount(MeshFactory::Lathe({{0.3f, 0}}, 8, true, true)), 0u);
}

TEST(MeshFactoryTest, AppendAddsSubmeshesMovesBoundsAndKeepsMirroredCopiesOutwardFacing) {
    const Mesh box = MeshFactory::Box(Vec3(1.0f));
    Mesh merged = box;
    merged.Append(box, glm::translate(glm::mat4(1.0f), Vec3(2, 0, 0)));
    ASSERT_EQ(merged.SubMeshCount(), 2u);
    EXPECT_EQ(merged.GetSubMesh(0).indexCount, box.indices.size());
    EXPECT_EQ(merged.GetSubMesh(1).firstIndex, box.indices.size());
    EXPECT_EQ(merged.GetBounds().Min(), Vec3(-0.5f));
    EXPECT_EQ(merged.GetBounds().Max(), Vec3(2.5f, 0.5f, 0.5f));

    const uint64_t version = merged.Version();
    // The final true adds the indices to the last submesh instead of starting a new one. The scale
    // applies before the move and mirrors x, which reverses winding unless Append turns the
    // triangles round. The copy's volume is 1 * 2 * 1 = 2; with its fronts inwards the total below
    // would be 1 + 1 - 2 = 0 instead of 4.
    merged.Append(box, glm::scale(glm::translate(glm::mat4(1.0f), Vec3(-2, 0, 0)), Vec3(-1, 2, 1)), true);
    EXPECT_GT(merged.Version(), version);
    ASSERT_EQ(merged.SubMeshCount(), 2u);
    EXPECT_EQ(merged.GetSubMesh(1).indexCount, 2 * box.indices.size());
    EXPECT_NEAR(EnclosedVolume(merged), 1.0f + 1.0f + 2.0f, 1e-4f);
    for (size_t t = 0; t < TriangleCount(merged); ++t)
        EXPECT_GT(glm::dot(FrontOf(merged, t), merged.normals[merged.indices[3 * t]]), 0.0f) << t;
}

}  // namespace
}  // namespace render_test
