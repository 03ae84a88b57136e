#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box: centre and half sizes.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
};

// Triangles in the object's local space. Every vertex has a position, a normal and a color (the
// color multiplies the material's; white unless a generator paints it). A mesh has one or more
// submeshes, ranges of the index list; MeshRenderer draws submesh i with its material slot i (the
// last slot when there are fewer materials than submeshes).
//
// Winding: a triangle's front is the side from which its corners a, b, c run counter-clockwise in
// the picture (x right, y up), and normals point out of the front. The world is left-handed (see
// CameraView), so for a front-facing triangle the outward normal n satisfies
// dot(n, cross(c - a, b - a)) > 0: the usual right-handed cross(b - a, c - a) points inwards. A
// renderer that keeps the picture's x right and y up culls back faces with the default
// counter-clockwise front face.
class Mesh {
  public:
    struct SubMesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> colors;
    std::vector<uint32_t> indices;
    // Empty means one submesh over every index.
    std::vector<SubMesh> subMeshes;

    size_t VertexCount() const { return positions.size(); }
    size_t SubMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh GetSubMesh(size_t index) const;
    // The box around every vertex; zero for a mesh without vertices. Recomputed by RecalculateBounds.
    const Bounds& GetBounds() const { return _bounds; }
    void RecalculateBounds();

    // Appends another mesh's triangles (moved by `transform`) as a new submesh, or into the last one
    // when `intoLastSubMesh`. Normals turn with the transform's rotation part (the inverse transpose,
    // so that a non-uniform scale keeps them perpendicular); a mirroring transform reverses the
    // winding so that fronts stay outside. Bounds are recalculated.
    void Append(const Mesh& other, const glm::mat4& transform, bool intoLastSubMesh = false);

    // Counts changes made through Append / RecalculateBounds / MarkChanged: GPU copies compare it.
    uint64_t Version() const { return _version; }
    void MarkChanged() { ++_version; }

  private:
    Bounds _bounds;
    uint64_t _version = 0;
};

}  // namespace engine
