/*
 * Answers submesh queries, computes the bounding box and merges one mesh into another. Append
 * writes vertices first, then indices shifted past the existing vertices, then the submesh ranges,
 * and ends in RecalculateBounds, which also raises the version.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

Mesh::SubMesh Mesh::GetSubMesh(size_t index) const {
    if (subMeshes.empty())
        return index == 0 ? SubMesh{0, static_cast<uint32_t>(indices.size())} : SubMesh{};
    return index < subMeshes.size() ? subMeshes[index] : SubMesh{};
}

void Mesh::RecalculateBounds() {
    ++_version;
    if (positions.empty()) {
        _bounds = Bounds{};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box: x from 2 to 6
    // gives center 4 and extent 2.
    Vec3 lo = positions.front();
    Vec3 hi = positions.front();
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    _bounds.center = (lo + hi) * 0.5f;
    _bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, bool intoLastSubMesh) {
    const auto base = static_cast<uint32_t>(positions.size());
    const auto firstIndex = static_cast<uint32_t>(indices.size());
    const glm::mat3 linear(transform);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const bool mirrored = glm::determinant(linear) < 0.0f;

    // Keep every vertex list as long as the positions, whatever the other mesh lacks.
    normals.resize(positions.size(), Vec3(0, 1, 0));
    colors.resize(positions.size(), Vec4(1.0f));
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(transform * Vec4(other.positions[i], 1.0f)));
        Vec3 n = i < other.normals.size() ? normalMatrix * other.normals[i] : Vec3(0, 1, 0);
        float length = glm::length(n);
        normals.push_back(length > 0.0f ? n / length : Vec3(0, 1, 0));
        colors.push_back(i < other.colors.size() ? other.colors[i] : Vec4(1.0f));
    }
    // Only whole triangles are taken; with 7 indices the last one is dropped.
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        uint32_t a = base + other.indices[i], b = base + other.indices[i + 1],
                 c = base + other.indices[i + 2];
        if (mirrored)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    const auto added = static_cast<uint32_t>(indices.size()) - firstIndex;

    // A range can grow only if it ends where the new indices begin; otherwise a new submesh is
    // opened. With no list at all, the implicit submesh already covers the added indices, so
    // nothing is recorded.
    if (intoLastSubMesh && !subMeshes.empty() &&
        subMeshes.back().firstIndex + subMeshes.back().indexCount == firstIndex) {
        subMeshes.back().indexCount += added;
    } else if (!(intoLastSubMesh && subMeshes.empty())) {
        // A mesh that had one implicit submesh spells it out before the new one joins.
        if (subMeshes.empty() && firstIndex > 0)
            subMeshes.push_back(SubMesh{0, firstIndex});
        // Appending 12 indices to a mesh with 36 and no list gives the ranges {0, 36} and {36,
        // 12}.
        subMeshes.push_back(SubMesh{firstIndex, added});
    }
    RecalculateBounds();
}

}  // namespace engine
