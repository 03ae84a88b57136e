#include "engine/render/gl/ViewFrustum.h"

namespace engine {

ViewFrustum::ViewFrustum(const glm::mat4& viewProj) {
    const glm::mat4 m = glm::transpose(viewProj);  // rows of the matrix as columns
    for (int axis = 0; axis < 3; ++axis) {
        _planes[size_t(axis) * 2] = m[3] + m[axis];
        _planes[size_t(axis) * 2 + 1] = m[3] - m[axis];
    }
}

bool ViewFrustum::Intersects(const Bounds& box) const {
    for (const Vec4& plane : _planes) {
        const Vec3 n(plane);
        // The box's corner farthest along the plane's normal.
        const float reach = glm::dot(glm::abs(n), box.extents);
        if (glm::dot(n, box.center) + plane.w + reach < 0.0f)
            return false;
    }
    return true;
}

}  // namespace engine
