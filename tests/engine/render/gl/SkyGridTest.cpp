#include "engine/render/gl/SkyGrid.h"

#include <gtest/gtest.h>

#include "engine/render/CameraView.h"

namespace gl_test {
namespace {

using engine::SkyGrid;
using engine::Vec3;

// Rows drawn, bottom first, as a string of 'x' (drawn) and '.' (left to the clear).
std::string DrawnRows(float pitchDegrees, Vec3 lightDirection) {
    engine::CameraState camera;
    camera.position = Vec3(0.0f, 2.0f, -11.0f);
    camera.rotation = engine::EulerToQuat(Vec3(pitchDegrees, 0.0f, 0.0f));
    const engine::CameraView view = engine::CameraView::From(camera, 720.0f / 1280.0f);
    std::vector<SkyGrid::Range> ranges;
    SkyGrid::RowsToDraw(glm::inverse(view.projection * view.view), camera.position,
                        glm::normalize(lightDirection), ranges);
    std::string rows(SkyGrid::kRows, '.');
    int previousEnd = -1;
    for (const SkyGrid::Range& range : ranges) {
        EXPECT_EQ(range.firstVertex % SkyGrid::kVerticesPerRow, 0);
        EXPECT_EQ(range.vertexCount % SkyGrid::kVerticesPerRow, 0);
        EXPECT_GT(range.firstVertex, previousEnd) << "ranges are merged and in order";
        previousEnd = range.firstVertex + range.vertexCount;
        for (int v = range.firstVertex; v < previousEnd; v += SkyGrid::kVerticesPerRow)
            rows[size_t(v / SkyGrid::kVerticesPerRow)] = 'x';
    }
    return rows;
}

TEST(SkyGridTest, RowsBelowTheHorizonAndAwayFromTheSunAreLeftToTheClear) {
    const Vec3 fromBehindAbove(0.2f, -1.0f, 0.6f);
    // Looking level: the bottom half of the picture sees only the ground's horizon colour.
    const std::string level = DrawnRows(0.0f, fromBehindAbove);
    EXPECT_EQ(level.substr(0, 8), "........") << level;
    EXPECT_EQ(level.substr(11), std::string(9, 'x')) << level;
    // Looking down: fewer rows show the gradient; looking up: every row does.
    const std::string down = DrawnRows(20.0f, fromBehindAbove);
    EXPECT_GT(std::count(down.begin(), down.end(), '.'), std::count(level.begin(), level.end(), '.')) << down;
    EXPECT_EQ(DrawnRows(-60.0f, fromBehindAbove), std::string(SkyGrid::kRows, 'x'));
}

TEST(SkyGridTest, ASunLowInFrontKeepsItsGlowBelowTheHorizon) {
    // The light shines towards the camera from just below the horizon: its glow reaches the rows
    // under the horizon that are flat when the sun is behind.
    const std::string behind = DrawnRows(0.0f, Vec3(0.0f, -0.3f, 1.0f));
    const std::string ahead = DrawnRows(0.0f, Vec3(0.0f, 0.1f, -1.0f));
    EXPECT_EQ(behind[6], '.') << behind;
    EXPECT_EQ(ahead[6], 'x') << ahead;
}

TEST(SkyGridTest, FlatMeansNeitherGradientNorGlow) {
    const Vec3 light = glm::normalize(Vec3(0.0f, -1.0f, 1.0f));
    EXPECT_TRUE(SkyGrid::IsFlat(Vec3(0.0f, -1.0f, 1.0f), light));   // down: under the horizon
    EXPECT_FALSE(SkyGrid::IsFlat(Vec3(0.0f, 0.0f, 1.0f), light));   // at the horizon the gradient starts
    EXPECT_FALSE(SkyGrid::IsFlat(Vec3(0.0f, 1.0f, -1.0f), light));  // towards the sun
    EXPECT_FALSE(SkyGrid::IsFlat(Vec3(0.0f), light));
}

}  // namespace
}  // namespace gl_test
