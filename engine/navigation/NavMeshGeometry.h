#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

namespace engine {

// The triangles a navigation mesh is built from, in world space.
class NavMeshGeometry {
  public:
    // A box of the given size around center, in the space the matrix maps to the world.
    void AddBox(const glm::mat4& localToWorld, const Vec3& center, const Vec3& size);

    bool Empty() const { return _triangles.empty(); }
    const std::vector<float>& Vertices() const { return _vertices; }  // x, y, z per vertex
    const std::vector<int>& Triangles() const { return _triangles; }  // three vertex indices each
    int VertexCount() const { return static_cast<int>(_vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(_triangles.size() / 3); }
    Vec3 Min() const { return _min; }
    Vec3 Max() const { return _max; }

  private:
    std::vector<float> _vertices;
    std::vector<int> _triangles;
    Vec3 _min{0.0f};
    Vec3 _max{0.0f};
};

}  // namespace engine
