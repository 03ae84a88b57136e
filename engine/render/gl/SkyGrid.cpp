#include "engine/render/gl/SkyGrid.h"

#include <array>

namespace engine {

namespace {

// Well above float rounding, far below anything visible.
constexpr float kMargin = 1e-3f;

// The grid vertex's view ray, as the sky shader works it out.
Vec3 RayThrough(const glm::mat4& invViewProj, Vec3 cameraPosition, int column, int row) {
    const Vec2 p =
        Vec2(float(column) / float(SkyGrid::kColumns), float(row) / float(SkyGrid::kRows)) * 2.0f - 1.0f;
    const Vec4 far = invViewProj * Vec4(p, 1.0f, 1.0f);
    return Vec3(far) / far.w - cameraPosition;
}

}  // namespace

bool SkyGrid::IsFlat(Vec3 direction, Vec3 lightDirection) {
    const float length = glm::length(direction);
    if (!(length > 0.0f))
        return false;
    const Vec3 dir = direction / length;
    // The shader's gradient runs from clamp(dir.y * 1.5 + 0.08) and its glow from dot(dir, -light) - 0.9.
    return dir.y * 1.5f + 0.08f < -kMargin && glm::dot(dir, -lightDirection) < 0.9f - kMargin;
}

void SkyGrid::RowsToDraw(const glm::mat4& invViewProj, Vec3 cameraPosition, Vec3 lightDirection,
                         std::vector<Range>& out) {
    out.clear();
    // Flatness of each horizontal line of grid vertices.
    std::array<bool, kRows + 1> lineFlat{};
    for (int line = 0; line <= kRows; ++line) {
        bool flat = true;
        for (int column = 0; flat && column <= kColumns; ++column)
            flat = IsFlat(RayThrough(invViewProj, cameraPosition, column, line), lightDirection);
        lineFlat[size_t(line)] = flat;
    }
    for (int row = 0; row < kRows; ++row) {
        if (lineFlat[size_t(row)] && lineFlat[size_t(row) + 1])
            continue;
        if (!out.empty() && out.back().firstVertex + out.back().vertexCount == row * kVerticesPerRow)
            out.back().vertexCount += kVerticesPerRow;
        else
            out.push_back({row * kVerticesPerRow, kVerticesPerRow});
    }
}

}  // namespace engine
