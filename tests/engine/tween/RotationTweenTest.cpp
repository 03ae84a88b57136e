/*
 * Tests rotation tweens both through plain Euler accessors and on transforms. The accessor tests
 * keep the angles in a fixture field that the tween reads and writes, so values show up exactly as
 * the tween produced them, while a transform may report an equivalent angle. Time advances by
 * stepping the world in frames of 1/60 s, so 30 frames are half of a one-second tween.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace rotation_tween_test {
namespace {

constexpr double kFrame = 1.0 / 60;

using engine::RotateMode;
using engine::Vec3;

class RotationTween : public ::testing::Test {
  protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }
    // A body-like rotation seen only through Euler accessors; every value set is recorded.
    engine::Tween Turn(Vec3 to, double seconds, RotateMode mode) {
        // The lambdas capture the fixture, so they stay valid after this call returns. A test may
        // drop the returned handle; the tween keeps running.
        return tweens.Rotation([this] { return euler; },
                               [this](Vec3 e) {
                                   euler = e;
                                   written.push_back(e);
                               },
                               to, seconds, mode);
    }

    // Must be declared before tweens, which is initialised from it.
    engine::World world;
    engine::TweenManager& tweens = world.Service<engine::TweenManager>();
    Vec3 euler{0.0f};
    std::vector<Vec3> written;
};

TEST_F(RotationTween, Beyond360InterpolatesFromTheWrappedReadingToTheTargetAsWritten) {
    struct Case {
        Vec3 reading;
        Vec3 target;
        Vec3 turn;  // target minus the start as read in [0, 360)
    };
    // A reading of 350 turns by -360 - 350 = -710 and stands at 350 - 355 = -5 halfway. A reading
    // of 400 counts as 40, so that axis turns by -40.
    const Case cases[] = {
        {{0, 0, 10}, {0, 0, -360}, {0, 0, -370}},       {{0, 0, 350}, {0, 0, -360}, {0, 0, -710}},
        {{0, 0, -10}, {0, 0, -360}, {0, 0, -710}},  // read as 350
        {{0, 0, 180}, {0, 0, -360}, {0, 0, -540}},      {{0, 0, 10}, {0, 0, 0}, {0, 0, -10}},
        {{30, 400, 0}, {0, 0, -360}, {-30, -40, -360}},  // x and y run to their targets the same way
    };
    for (const Case& c : cases) {
        euler = c.reading;
        // Clearing keeps the jump from the previous case's end out of the step check below.
        written.clear();
        engine::Tween tween = Turn(c.target, 1.0, RotateMode::Beyond360);
        Frames(30);
        const Vec3 start = c.target - c.turn;
        const Vec3 half = start + c.turn * 0.5f;
        EXPECT_NEAR(euler.x, half.x, 1e-3f);
        EXPECT_NEAR(euler.y, half.y, 1e-3f);
        EXPECT_NEAR(euler.z, half.z, 1e-3f) << "from " << c.reading.z;
        Frames(30);
        EXPECT_EQ(written.back(), c.target);
        EXPECT_FALSE(tween.IsActive());
        // The limit is twice the average step: for a turn of 710 degrees it is about 23.7 per
        // frame, far below the jump of 360 that a wrap would cause.
        for (size_t i = 1; i < written.size(); ++i)  // one steady turn, never wrapped
            EXPECT_LE(std::abs(written[i].z - written[i - 1].z), std::abs(c.turn.z) / 30.0f + 1e-3f);
    }
}

TEST_F(RotationTween, ProgressFollowsTheCurveEase) {
    euler = {0, 0, 10};
    Turn({0, 0, -360}, 1.0, RotateMode::Beyond360).SetEase(engine::AnimationCurve::EaseInOut());
    Frames(15);
    // A quarter of the time is 0.15625 of the turn, so z is about -47.8, still unwrapped.
    EXPECT_NEAR(euler.z, 10.0f - 370.0f * 0.15625f, 1e-2f);
}

TEST_F(RotationTween, ShortestTakesTheShortWayRound) {
    euler = {0, 0, 350};
    Turn({0, 0, 10}, 1.0, RotateMode::Shortest);
    Frames(15);
    // The short way from 350 to 10 is +20 degrees, and a quarter of that is 5.
    EXPECT_NEAR(euler.z, 355.0f, 1e-2f);
    Frames(15);
    // Halfway, z may read just below 360 or just above 0. Adding 180 before wrapping moves both
    // readings next to 180, away from the seam.
    EXPECT_NEAR(engine::WrapDegrees(euler.z + 180.0f), 180.0f, 1e-2f);  // through 0, not through 180
    Frames(30);
    EXPECT_EQ(euler, Vec3(0, 0, 10));
}

TEST_F(RotationTween, TransformRotateModesDifferHalfwayAndAgreeAtTheEnd) {
    struct Case {
        RotateMode mode;
        float halfwayReading;
    };
    // Beyond360 turns by -370, so halfway is 10 - 185 = -175, read as 185. Shortest sees -360 as 0
    // and turns by -10, so halfway is 5.
    for (const Case& c : {Case{RotateMode::Beyond360, 185.0f}, Case{RotateMode::Shortest, 5.0f}}) {
        auto& bottle = world.CreateObject("bottle");
        engine::Transform& t = bottle.GetTransform();
        t.SetEulerAngles({0, 0, 10});
        tweens.Rotate(t, {0, 0, -360}, 1.0, c.mode);
        Frames(30);
        EXPECT_NEAR(t.EulerAngles().z, c.halfwayReading, 1e-2f);
        EXPECT_NEAR(t.EulerAngles().x, 0.0f, 1e-3f);
        Frames(30);
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), engine::kIdentityRotation)), 1.0f, 1e-6f);
        world.DestroyImmediate(bottle);
    }
}

TEST_F(RotationTween, RelativeLocalShortestTurnsByTheOffsetFromWhereItStands) {
    auto& block = world.CreateObject("block");
    auto& parent = world.CreateObject("parent");
    block.SetParent(&parent);
    parent.GetTransform().SetEulerAngles({0, 45, 0});
    engine::Transform& t = block.GetTransform();
    // 300 + 90 = 390, which reads as 30 at the end; halfway is 345. The turned parent shows that
    // local angles are used and that the parent itself stays put.
    t.SetLocalEulerAngles({0, 0, 300});
    tweens.RotateLocal(t, {0, 0, 90}, 1.0).SetRelative();
    Frames(30);
    EXPECT_NEAR(t.LocalEulerAngles().z, 345.0f, 1e-2f);
    Frames(30);
    EXPECT_NEAR(t.LocalEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_NEAR(parent.GetTransform().EulerAngles().y, 45.0f, 1e-3f);
}

}  // namespace
}  // namespace rotation_tween_test
