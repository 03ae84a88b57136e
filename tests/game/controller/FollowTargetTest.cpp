/*
 * Checks that FollowTarget makes its object a child of the target, so that it is carried along,
 * and hands it back to a default parent, or to the scene root when there is none. Positions, scale
 * and rotation are read in world space, because changing the parent must not make the object jump.
 */
#include <gtest/gtest.h>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/core/SceneObject.h"
#include "game/controller/FollowTarget.h"
#include "game/controller/RegisterControllerTypes.h"

namespace {

using engine::Vec3;

// Changing parents recomputes the local values from the world ones, which costs a little rounding,
// so exact equality would be too strict.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class FollowTargetTest : public ::testing::Test {
  protected:
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/game/controller/fixtures"};

    FollowTargetTest() { Upright::RegisterControllerTypes(h.Registry()); }
    engine::SceneObject& Object(const char* name) { return *h.GetWorld().FindObject(name); }
};

TEST_F(FollowTargetTest, TheObjectRidesAlongWithItsTargetAndGoesBackToItsDefaultParentWhereItIs) {
    auto scene = h.Load("scenes/follow");
    ASSERT_TRUE(scene) << scene.Error();
    engine::SceneObject& bottle = Object("Bottle");
    engine::SceneObject& level = Object("Level");
    engine::SceneObject& platform = Object("Platform");
    auto& follow = *bottle.GetComponent<Upright::FollowTarget>();
    // Taken before the first change of parent, to compare with the rotation after the whole round
    // trip.
    const engine::Quat tilt = bottle.GetTransform().Rotation();

    follow.SetFollow(&platform.GetTransform());
    EXPECT_EQ(bottle.Parent(), &platform);
    ExpectNear(bottle.GetTransform().Position(), Vec3(1, 2, 0));
    ExpectNear(bottle.GetTransform().LossyScale(), Vec3(1.0f));

    platform.GetTransform().Translate(Vec3(3, 0.5f, 0));
    // The platform's move is added to the rider: 1 + 3 and 2 + 0.5. The rider itself was not
    // touched.
    ExpectNear(bottle.GetTransform().Position(), Vec3(4, 2.5f, 0));

    follow.SetFollow(nullptr);
    EXPECT_EQ(bottle.Parent(), &level);
    // Released where the ride took it, not at the place where it was picked up.
    ExpectNear(bottle.GetTransform().Position(), Vec3(4, 2.5f, 0));
    ExpectNear(bottle.GetTransform().LossyScale(), Vec3(1.0f));
    EXPECT_NEAR(glm::dot(bottle.GetTransform().Rotation(), tilt), 1.0f, 1e-5f);

    follow.SetFollow(nullptr);  // already there: nothing changes
    EXPECT_EQ(bottle.Parent(), &level);
}

TEST_F(FollowTargetTest, WithoutADefaultParentTheObjectBecomesARootAndItsOwnChildIsRefused) {
    engine::MemoryLogSink log;
    engine::SceneObject& rider = h.GetWorld().CreateObject("Rider");
    engine::SceneObject& child = h.GetWorld().CreateObject("Child", &rider);
    engine::SceneObject& platform = h.GetWorld().CreateObject("Platform");
    auto& follow = rider.AddComponent<Upright::FollowTarget>();

    // Hanging an object under its own child would close a loop in the hierarchy. The request is
    // refused with an error and the parent stays as it was.
    follow.SetFollow(&child.GetTransform());
    EXPECT_EQ(rider.Parent(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);

    follow.SetFollow(&platform.GetTransform());
    EXPECT_EQ(rider.Parent(), &platform);
    follow.SetFollow(nullptr);
    EXPECT_EQ(rider.Parent(), nullptr);
}

}  // namespace
