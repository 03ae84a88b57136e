/*
 * Moves an object step by step and checks which points its trail records, how they are spaced and
 * when they expire. The helper moves first and then runs one frame, so each frame sees a new
 * position. With 0.125 s frames and a 0.5 s trail, the expected counts follow from simple
 * division.
 */
#include <gtest/gtest.h>

#include "engine/assets/Harness.h"
#include "engine/render/TrailRenderer.h"

namespace render_test {
namespace {

using engine::TrailRenderer;
using engine::Vec3;

class TrailRendererTest : public ::testing::Test {
  protected:
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/engine/render/fixtures"};
    // The members depend on their order: the object comes from the harness's world, and the trail
    // is added to that object.
    engine::SceneObject& object = h.GetWorld().CreateObject("Bottle");
    TrailRenderer& trail = object.AddComponent<TrailRenderer>();  // 0.5 s, 0.05 m apart

    TrailRendererTest() { h.SetFrameTime(0.125); }

    void MoveAndStep(Vec3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            object.GetTransform().Translate(step);
            h.StepFrames(1);
        }
    }
};

TEST_F(TrailRendererTest, PointsFollowTheObjectAndExpireAfterTheirTime) {
    MoveAndStep(Vec3(0.2f, 0, 0), 12);
    const auto& points = trail.Points();
    // Each move of 0.2 exceeds the 0.05 spacing, so every frame adds a point. 0.5 / 0.125 = 4
    // intervals make 5 points, and one exactly 0.5 s old still counts.
    ASSERT_EQ(points.size(), 5u);  // recorded 0, 0.125, ... 0.5 s ago
    const double now = h.GetWorld().GetTime().GameTime();
    EXPECT_EQ(points.back().position, object.GetTransform().Position());
    EXPECT_DOUBLE_EQ(points.back().time, now);
    EXPECT_DOUBLE_EQ(points.front().time, now - 0.5);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_GT(points[i].time, points[i - 1].time);
}

TEST_F(TrailRendererTest, SlowMovesSpacePointsByTheMinimumDistanceWithTheNewestOnTheObject) {
    MoveAndStep(Vec3(0.02f, 0, 0), 8);
    // A reference to the live list, read again after more frames below.
    const auto& points = trail.Points();
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(points.back().position, object.GetTransform().Position());
    // Steps of 0.02 need three frames to pass 0.05. The last gap is left out, since the newest
    // point stays on the object and may be closer.
    for (size_t i = 1; i + 1 < points.size(); ++i)
        EXPECT_GE(glm::distance(points[i].position, points[i - 1].position), 0.05f - 1e-6f) << i;
    EXPECT_LT(points.size(), 5u);

    // Standing still, the trail shrinks to the object.
    h.StepFrames(6);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points.back().position, object.GetTransform().Position());
}

TEST_F(TrailRendererTest, ClearLeavesNoStreakAndAStoppedTrailOnlyExpires) {
    MoveAndStep(Vec3(0.2f, 0, 0), 3);
    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());
    // Had Clear kept an old point, this jump would draw a streak to it.
    object.GetTransform().SetPosition(Vec3(-5, 0, 0));
    h.StepFrames(1);
    ASSERT_EQ(trail.Points().size(), 1u);
    EXPECT_EQ(trail.Points()[0].position, Vec3(-5, 0, 0));

    MoveAndStep(Vec3(0.2f, 0, 0), 2);
    trail.SetEmitting(false);
    MoveAndStep(Vec3(0.2f, 0, 0), 2);
    // One point from the jump and two from the moves. The moves after stopping add none, so the
    // last stays at -5 + 2 * 0.2 = -4.6.
    EXPECT_EQ(trail.Points().size(), 3u);
    EXPECT_NEAR(trail.Points().back().position.x, -4.6f, 1e-5f);
    // With the two frames already run since stopping, the newest point is 0.75 s old, past its 0.5
    // s.
    h.StepFrames(4);
    EXPECT_TRUE(trail.Points().empty());
}

}  // namespace
}  // namespace render_test
