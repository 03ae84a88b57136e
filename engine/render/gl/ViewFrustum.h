#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// The six planes of a view-projection matrix (OpenGL clip space, -w <= x, y, z <= w), for leaving
// out what lies wholly outside the picture before the GPU transforms it.
class ViewFrustum {
  public:
    ViewFrustum() = default;
    explicit ViewFrustum(const glm::mat4& viewProj);

    // False only when the box lies wholly outside one of the planes (a box near a corner may pass).
    bool Intersects(const Bounds& box) const;

  private:
    std::array<Vec4, 6> _planes{};  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace engine
