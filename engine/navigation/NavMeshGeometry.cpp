/*
 * Turns boxes into world-space triangles and grows the bounds around them as they are added.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <glm/common.hpp>

namespace engine {

void NavMeshGeometry::AddBox(const glm::mat4& localToWorld, const Vec3& center, const Vec3& size) {
    const int first = VertexCount();
    const Vec3 half = size * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner choose the side on x, y and z: corner 5 is +x, -y, +z. The face table
        // relies on this numbering.
        const Vec3 local = center + Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                         corner & 4 ? half.z : -half.z);
        const Vec3 world = Vec3(localToWorld * glm::vec4(local, 1.0f));
        // The first vertex seeds the bounds; starting from their zero defaults would always
        // include the origin.
        if (first == 0 && corner == 0)
            _min = _max = world;
        _min = glm::min(_min, world);
        _max = glm::max(_max, world);
        _vertices.insert(_vertices.end(), {world.x, world.y, world.z});
    }
    // Faces wound counter-clockwise seen from outside (y up), as the walkable test expects of the top.
    static constexpr int kFaces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 4, 6}, {0, 6, 2},
                                          {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    // Indices are shifted past earlier boxes: in the second box, face {2, 6, 7} becomes {10, 14,
    // 15}.
    for (const auto& face : kFaces)
        _triangles.insert(_triangles.end(), {first + face[0], first + face[1], first + face[2]});
}

}  // namespace engine
