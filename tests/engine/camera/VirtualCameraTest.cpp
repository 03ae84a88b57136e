/*
 * Checks how a virtual camera works out its state each frame. The body stage places it at its
 * target plus an offset, with damping; extensions may then change the state; aim turns it last,
 * from wherever they left it. All this happens after the components' late updates and uses the
 * poses at which targets are drawn. Tests place targets, step frames and read the camera's state
 * or transform, often without a director, as cameras compute without one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraState.h"
#include "engine/core/DrawnPoses.h"
#include "engine/core/MemoryLogSink.h"
#include "tests/engine/camera/CameraFixture.h"

namespace camera_test {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Records the position the body stage produced, then moves the camera up by `lift`.
class LiftExtension : public engine::CameraExtension {
  public:
    // One entry for each call, so its length also tells whether the extension ran.
    std::vector<Vec3> seen;
    float lift = 0.0f;

  protected:
    void AfterBody(engine::VirtualCamera&, engine::CameraState& state, double) override {
        // Recorded before the lift is added, so it shows what the body stage handed over.
        seen.push_back(state.position);
        state.position.y += lift;
    }
};

// Moves its object in the late update, the last thing components do in a frame.
class LateMover : public engine::Component {
  public:
    Vec3 step{0.0f};

  protected:
    void OnLateUpdate() override { GetTransform().Translate(step); }
};

TEST_F(CameraTest, ARigidCameraKeepsItsOffsetInWorldAxesOrInTheTargetsAxes) {
    struct Case {
        engine::FollowSpace space;
        Vec3 expected;
    };
    const Case cases[] = {
        {engine::FollowSpace::World, Vec3(3, 2, -5)},
        {engine::FollowSpace::Target, Vec3(8, 2, 0)},  // turned by 270 degrees about y, -z becomes +x
    };
    for (const Case& c : cases) {
        engine::SceneObject& target = Object("Target", Vec3(3, 0, 0));
        // The turn is there in both cases, so the world case also shows that the target's rotation
        // is ignored.
        target.GetTransform().SetEulerAngles(Vec3(0, 270, 0));
        auto& camera = Camera("Cam", 10);
        camera.SetFollow(&target);
        camera.SetFollowOffset(Vec3(0, 2, -5));
        camera.SetFollowSpace(c.space);
        Frames(1);
        ExpectNear(camera.GetTransform().Position(), c.expected);
        ExpectNear(camera.State().position, c.expected);
        // Both objects go before the next case, which creates new ones under the same names.
        world.DestroyImmediate(camera.Owner());
        world.DestroyImmediate(target);
    }
}

// What is left of a gap after t seconds with damping time T is 0.01 to the power t / T. After two
// seconds a gap of 100 is down to 1 with T = 2, and to a millionth with T = 0.5. Frame lengths of
// 1/30, 1/64 and 1/120 must all agree on this.
TEST_F(CameraTest, DampingClosesNinetyNinePercentOfAGapInItsTimeWhateverTheFrameRate) {
    for (double frame : {1.0 / 30, 1.0 / 64, 1.0 / 120}) {
        engine::SceneObject& target = Object("Target");
        auto& camera = Camera("Cam", 10);
        camera.SetFollow(&target);
        // Each axis has its own time: x none, y a quarter of the two seconds stepped, z all of
        // them.
        camera.SetDamping(Vec3(0, 0.5f, 2.0f));
        Frames(1, frame);  // the first computation after going live snaps
        ExpectNear(camera.State().position, Vec3(0.0f));

        target.GetTransform().SetPosition(Vec3(100, 100, 100));
        // Rounded rather than cut off, as the division may fall just below a whole number and lose
        // a frame.
        const int frames = static_cast<int>(std::lround(2.0 / frame));
        Frames(frames, frame);
        const Vec3 gap = Vec3(100.0f) - camera.State().position;
        EXPECT_FLOAT_EQ(gap.x, 0.0f) << frame;     // no damping: rigid
        EXPECT_NEAR(gap.y, 0.0f, 1e-3f) << frame;  // four damping times: 1% of 1% of 1% of 1% left
        EXPECT_NEAR(gap.z, 1.0f, 2e-3f) << frame;  // one damping time: 1% left
        world.DestroyImmediate(camera.Owner());
        world.DestroyImmediate(target);
    }
}

TEST_F(CameraTest, ACameraSwitchedOnAgainIsAtItsTargetAtOnceDespiteDamping) {
    engine::SceneObject& target = Object("Target");
    auto& camera = Camera("Cam", 10);
    camera.SetFollow(&target);
    camera.SetDamping(Vec3(5.0f));
    Frames(1);
    camera.Owner().SetActive(false);
    // Moved while the camera is off, so that a damped return would show up as a camera far from
    // its target.
    target.GetTransform().SetPosition(Vec3(40, 0, 0));
    Frames(3);
    ExpectNear(camera.State().position, Vec3(0.0f));  // not computed while inactive
    camera.Owner().SetActive(true);
    Frames(1);
    ExpectNear(camera.State().position, Vec3(40, 0, 0));
    target.GetTransform().SetPosition(Vec3(80, 0, 0));
    Frames(1);
    // One frame of 1/64 second with a damping time of 5 closes about 1.4% of the gap of 40, which
    // puts the camera near 40.6.
    EXPECT_LT(camera.State().position.x, 45.0f);  // damped again from then on
}

TEST_F(CameraTest, ASnappedCameraIsAtItsTargetInTheNextFrameAndDampedAgainAfter) {
    engine::SceneObject& target = Object("Target");
    auto& camera = Camera("Cam", 10);
    camera.SetFollow(&target);
    camera.SetDamping(Vec3(5.0f));
    Frames(1);
    target.GetTransform().SetPosition(Vec3(40, 0, 0));
    Frames(1);
    // Near 0.6 after one damped frame, so the arrival at 40 below is the snap's doing.
    EXPECT_LT(camera.State().position.x, 5.0f) << "damped";
    camera.Snap();
    Frames(1);
    ExpectNear(camera.State().position, Vec3(40, 0, 0));
    target.GetTransform().SetPosition(Vec3(0, 0, 0));
    Frames(1);
    // The target jumped back to 0 and the camera is still near 39.4: the snap was spent on the
    // frame before.
    EXPECT_GT(camera.State().position.x, 35.0f) << "one frame only";
}

// Asked where it comes to rest, a damped camera answers with its target's place plus the offset,
// its extensions' changes and its aim at the target, and keeps travelling as it did.
TEST_F(CameraTest, ADampedCameraTellsWhereItSettlesWithoutMoving) {
    engine::SceneObject& target = Object("Target");
    auto& camera = Camera("Cam", 10);
    camera.SetFollow(&target);
    camera.SetFollowOffset(Vec3(0, 0, -10));
    camera.SetLookAt(&target);
    camera.SetDamping(Vec3(5.0f));
    camera.SetAimDamping(5.0f);
    camera.Owner().AddComponent<LiftExtension>().lift = 10.0f;
    Frames(1);
    target.GetTransform().SetPosition(Vec3(40, 0, 0));
    // Leaves the camera under way, at an x of about 0.6 of 40, so that its present state and its
    // resting place differ clearly.
    Frames(1);
    const engine::CameraState travelling = camera.State();
    const engine::CameraState settled = camera.Settled();
    // The target at (40, 0, 0), plus the offset of -10 in z, plus the extension's lift of 10 in y.
    ExpectNear(settled.position, Vec3(40, 10, -10));
    // From there the target is 10 down and 10 ahead, so the aim is undamped and takes the lifted
    // position into account.
    ExpectNear(settled.rotation * Vec3(0, 0, 1), glm::normalize(Vec3(0, -1, 1)));
    EXPECT_EQ(settled.fieldOfView, camera.FieldOfView());
    // Asking changed neither the state nor the transform.
    EXPECT_EQ(camera.State().position, travelling.position);
    EXPECT_EQ(camera.GetTransform().Position(), travelling.position);
    Frames(1);
    // About 1.1 by now. If asking had left the camera snapped, it would be at 40.
    EXPECT_LT(camera.State().position.x, 10.0f) << "still damped";
}

TEST_F(CameraTest, ACameraWhoseTargetsAreDestroyedStaysWhereItWas) {
    engine::SceneObject& target = Object("Target", Vec3(1, 2, 3));
    auto& camera = Camera("Cam", 10);
    camera.SetFollow(&target);
    camera.SetLookAt(&target);
    Frames(1);
    const engine::CameraState before = camera.State();
    // The reference is dead once the object is destroyed; from here on only the camera's own
    // pointer is asked.
    world.Destroy(target);
    Frames(2);
    EXPECT_EQ(camera.Follow(), nullptr);
    // Exact comparison: with nothing to follow or look at, the last pose stays as it is and does
    // not fall back to the origin.
    EXPECT_EQ(camera.State().position, before.position);
    EXPECT_EQ(camera.State().rotation, before.rotation);
}

TEST_F(CameraTest, ExtensionsRunAfterTheBodyStageAndBeforeAim) {
    engine::SceneObject& target = Object("Target", Vec3(0, 0, 10));
    auto& camera = Camera("Cam", 10);
    camera.SetFollow(&target);
    // Cancels the target's z, so the body stage puts the camera at the origin and the only height
    // is the extension's.
    camera.SetFollowOffset(Vec3(0, 0, -10));
    camera.SetLookAt(&target);
    auto& lift = camera.Owner().AddComponent<LiftExtension>();
    lift.lift = 10.0f;
    auto& idle = camera.Owner().AddComponent<LiftExtension>();
    // A disabled extension is passed over, so it records nothing.
    idle.SetEnabled(false);

    Frames(2);
    // Each frame it saw the body's placement, not its own lift from the frame before.
    EXPECT_EQ(lift.seen, (std::vector<Vec3>{Vec3(0.0f), Vec3(0.0f)}));
    EXPECT_TRUE(idle.seen.empty());
    ExpectNear(camera.State().position, Vec3(0, 10, 0));
    // Aim looked from the lifted position: down at 45 degrees towards the target.
    ExpectNear(camera.GetTransform().Forward(), glm::normalize(Vec3(0, -1, 1)));
}

TEST_F(CameraTest, AimLooksAtTheTargetPlusOffsetAndWithoutOneKeepsTheAuthoredRotation) {
    engine::SceneObject& target = Object("Target", Vec3(5, 0, 0));
    auto& aiming = Camera("Aiming", 10);
    aiming.SetLookAt(&target);
    // The point looked at is (5, 0, 5), which from a camera at the origin lies midway between x
    // and z.
    aiming.SetLookAtOffset(Vec3(0, 0, 5));
    auto& fixed = Camera("Fixed", 10);
    fixed.GetTransform().SetEulerAngles(Vec3(30, 0, 0));
    // No director and equal priorities: both cameras are computed, not just a chosen one.
    Frames(1);
    ExpectNear(aiming.GetTransform().Forward(), glm::normalize(Vec3(1, 0, 1)));
    ExpectNear(aiming.GetTransform().Up(), Vec3(0, 1, 0));
    ExpectNear(fixed.GetTransform().EulerAngles(), Vec3(30, 0, 0), 1e-3f);
}

TEST_F(CameraTest, CamerasAreComputedAfterEveryLateUpdateOfTheFrame) {
    engine::SceneObject& target = Object("Target");
    target.AddComponent<LateMover>().step = Vec3(1, 0, 0);
    auto& camera = Camera("Cam", 10);
    camera.SetFollow(&target);
    Frames(3);  // the mover starts on the first frame and moves every frame from then on
    // Equal without a tolerance: a camera computed before the late update would be a step behind,
    // at x = 2.
    EXPECT_EQ(camera.State().position, target.GetTransform().Position());
    EXPECT_EQ(camera.State().position, Vec3(3, 0, 0));
}

// A body drawn between its physics steps is not at its transform: the camera follows and aims at it
// where it is drawn, or it would jitter against the camera.
TEST_F(CameraTest, CamerasFollowAndAimAtTheirTargetsWhereTheFrameDrawsThem) {
    auto& drawn = world.Service<engine::DrawnPoses>();
    drawn.SetEnabled(true);
    engine::SceneObject& target = Object("Target", Vec3(1, 0, 0));
    target.GetTransform().SetEulerAngles(Vec3(0, 90, 0));
    // Gives the target two poses to be drawn between: from the origin, unturned, to its
    // transform's place, turned by 90 degrees. Position and rotation both differ, so both are put
    // to the test.
    drawn.Record(target, {Vec3(0, 0, 0), engine::kIdentityRotation},
                 {Vec3(1, 0, 0), target.GetTransform().Rotation()});
    auto& follower = Camera("Follower", 10);
    follower.SetFollow(&target);
    follower.SetFollowOffset(Vec3(0, 2, -5));
    follower.SetFollowSpace(engine::FollowSpace::Target);
    auto& aiming = Camera("Aiming", 10, Vec3(0, 0, -10));
    aiming.SetLookAt(&target);
    Frames(1);
    const engine::Transform& t = target.GetTransform();
    // Without this distance the checks below would pass for a camera that reads the plain
    // transform.
    ASSERT_GT(glm::distance(drawn.Position(t), t.Position()), 0.1f) << "the target is drawn behind its transform";
    // The offset is turned by the drawn rotation too, not only added to the drawn position.
    ExpectNear(follower.State().position, drawn.Position(t) + drawn.Rotation(t) * Vec3(0, 2, -5));
    ExpectNear(aiming.GetTransform().Forward(), glm::normalize(drawn.Position(t) - Vec3(0, 0, -10)));
}

TEST_F(CameraTest, SettersRefuseBadValuesAndKeepTheOldOnes) {
    engine::MemoryLogSink log;
    auto& camera = Camera("Cam", 10);
    // A valid value other than the default, so that keeping the old one can be told from a reset.
    camera.SetDamping(Vec3(1.0f));
    // One bad component refuses the whole vector; x and z are not taken over on their own.
    camera.SetDamping(Vec3(1, -1, 1));
    camera.SetFieldOfView(180.0f);
    // NaN and infinity are refused like values out of range.
    camera.SetAimDamping(NAN);
    camera.SetFollowOffset(Vec3(INFINITY, 0, 0));
    EXPECT_EQ(camera.Damping(), Vec3(1.0f));
    EXPECT_EQ(camera.FieldOfView(), 60.0f);
    EXPECT_EQ(camera.AimDamping(), 0.0f);
    EXPECT_EQ(camera.FollowOffset(), Vec3(0.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "VirtualCamera on 'Cam': damping.y -1 is out of range; kept"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "VirtualCamera on 'Cam': fieldOfView 180 is out of range"));
    // One for each of the four refused calls, none for the valid one.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
}

}  // namespace
}  // namespace camera_test
