/*
 * Checks how rigid bodies respond to impulses, forces, gravity, drag, constraints, kinematic
 * switches and transform writes, and that a simulation repeats bit for bit. Tests on the fixture
 * make bodies with DynamicBox and advance with Steps, where one step is 0.02 s. Expected values
 * are worked out from that step length. RunPile uses a world of its own and frames of 1/60 s, so
 * that two runs can be compared from start to end.
 */
#include <cmath>
#include <cstring>

#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::RigidBody;
using engine::RigidBodyConstraints;

// Floats apart, counted in representable steps.
int64_t UlpDistance(float a, float b) {
    int32_t ia;
    int32_t ib;
    // Copies the bits, because reading a float through an int pointer is undefined behaviour.
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    // Floats store sign and magnitude, so the bit patterns of negative values count the wrong way.
    // Subtracting from the minimum puts them on one line with the positive ones: -0.0 has the
    // pattern of the minimum and maps to 0, and the next value below it maps to -1. Both zeros are
    // then 0 apart.
    ia = ia < 0 ? std::numeric_limits<int32_t>::min() - ia : ia;
    ib = ib < 0 ? std::numeric_limits<int32_t>::min() - ib : ib;
    // Widened first, as the distance between a large negative and a large positive value does not
    // fit in 32 bits.
    return std::llabs(static_cast<int64_t>(ia) - ib);
}

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, AnImpulseOfTheVelocityDifferenceLeavesAUnitMassBodyAtTheTargetVelocity) {
    struct Case {
        const char* name;
        Vec3 current;
        Vec3 target;
    };
    const Case cases[] = {
        {"at rest", {0, 0, 0}, {3.7f, 9.3f, 0.1f}},
        {"falling", {0, -4.5f, 0}, {3.5f, 8.0f, 0}},
        {"pushed by a fan", {6.25f, 2.5f, -1.0f}, {3.5f, 8.0f, 0}},
        {"already at the target", {3.5f, 8.0f, 0}, {3.5f, 8.0f, 0}},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // x grows by 3 for each case, which keeps the bodies from touching.
        RigidBody& body = DynamicBox(c.name, {x += 3.0f, 10, 0});
        Steps(1);
        body.SetVelocity(c.current);
        body.AddForce(c.target - body.Velocity(), ForceMode::Impulse);
        // Exact equality can be asked for because the differences in this table are free of
        // rounding, for example 8 - (-4.5) = 12.5. The next test takes velocities where the
        // subtraction may round.
        EXPECT_EQ(body.Velocity(), c.target) << c.name;
    }
}

TEST_F(BodyTest, AnImpulseOfTheVelocityDifferenceIsWithinOneRoundingOfTheTargetWhateverTheBodyDid) {
    RigidBody& body = DynamicBox("Bottle", {0, 30, 0});
    const Vec3 target(2.3f, 9.7f, 0.0f);
    for (int fallen = 1; fallen <= 40; ++fallen) {
        Steps(1);
        const Vec3 before = body.Velocity();
        body.AddForce(target - before, ForceMode::Impulse);
        const Vec3 after = body.Velocity();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LE(UlpDistance(after[axis], target[axis]), 1)
                << "after " << fallen << " steps, axis " << axis;
        // Puts the fall back as it was, so that the next round starts from a new, faster velocity
        // instead of from the target.
        body.SetVelocity(before);
    }
}

TEST_F(BodyTest, EachForceModeChangesTheVelocityByItsOwnRule) {
    struct Case {
        ForceMode mode;
        float afterCall;  // x velocity right after AddForce(10, 0, 0) on a 2 kg body
        float afterStep;  // and after the next physics step (0.02 s)
    };
    // Force and Acceleration wait for the step and scale with its length: 10 * 0.02 / 2 = 0.1 with
    // the mass, 10 * 0.02 = 0.2 without. Impulse and VelocityChange act during the call and ignore
    // the step length: 10 / 2 = 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, 0.0f, 10.0f * 0.02f / 2.0f},
        {ForceMode::Acceleration, 0.0f, 10.0f * 0.02f},
        {ForceMode::Impulse, 5.0f, 5.0f},
        {ForceMode::VelocityChange, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        RigidBody& body = DynamicBox("Body", {0, 10, 0});
        body.SetMass(2.0f);
        body.SetUseGravity(false);
        Steps(1);
        body.AddForce({10, 0, 0}, c.mode);
        EXPECT_FLOAT_EQ(body.Velocity().x, c.afterCall) << static_cast<int>(c.mode);
        Steps(1);
        EXPECT_FLOAT_EQ(body.Velocity().x, c.afterStep) << static_cast<int>(c.mode);
        Steps(1);  // forces act on one step only
        EXPECT_FLOAT_EQ(body.Velocity().x, c.afterStep) << static_cast<int>(c.mode);
        // The next case puts its body in the same place, so this one has to be gone first; the
        // step after it lets the removal take effect.
        world.Destroy(body.Owner());
        Steps(1);
    }
}

// Extra gravity as the bottle adds it: a continuous force written in OnPhysicsStep.
class ExtraGravity : public engine::Component {
  protected:
    void OnPhysicsStep() override {
        Owner().GetComponent<RigidBody>()->AddForce({0, -30, 0}, ForceMode::Force);
    }
};

TEST_F(BodyTest, AForceAddedInOnPhysicsStepActsOnTheStepAboutToRun) {
    RigidBody& body = DynamicBox("Bottle", {0, 10, 0});
    body.Owner().AddComponent<ExtraGravity>();
    Steps(1);  // the component starts; its first OnPhysicsStep comes with this step
    const float before = body.Velocity().y;
    Steps(1);
    // At unit mass a force of -30 adds to gravity like an acceleration: -39.81 * 0.02 is about
    // -0.796 for this one step.
    EXPECT_FLOAT_EQ(body.Velocity().y - before, (-9.81f - 30.0f) * 0.02f);
}

TEST_F(BodyTest, GravityIsTheWorldsAndEachBodyMayDoWithoutIt) {
    RigidBody& falling = DynamicBox("Falling", {0, 10, 0});
    RigidBody& floating = DynamicBox("Floating", {5, 10, 0});
    floating.SetUseGravity(false);
    physics.SetGravity({0, -20, 0});
    Steps(1);
    EXPECT_FLOAT_EQ(falling.Velocity().y, -20.0f * 0.02f);
    EXPECT_EQ(floating.Velocity(), Vec3(0.0f));
    // Compared exactly: with gravity off and no velocity, a step must not alter the position at
    // all.
    EXPECT_EQ(floating.Position(), Vec3(5, 10, 0));
}

TEST_F(BodyTest, DragDividesTheVelocityByOnePlusDragTimesTheStep) {
    RigidBody& body = DynamicBox("Body", {0, 10, 0});
    body.SetUseGravity(false);
    body.SetDrag(2.5f);
    body.SetVelocity({4, 0, 0});
    Steps(1);
    // 4 / 1.05 is about 3.8095. The simpler rule 4 * (1 - 0.05) would give 3.8, which this
    // tolerance tells apart.
    EXPECT_NEAR(body.Velocity().x, 4.0f / (1.0f + 2.5f * 0.02f), 1e-5f);
}

TEST_F(BodyTest, FreezingOneAxisLeavesTheOthersAsTheyWere) {
    RigidBody& body = DynamicBox("Bottle", {0, 10, 0});
    body.SetUseGravity(false);
    body.SetAngularDrag(0.0f);
    body.SetConstraint(RigidBodyConstraints::FreezeRotationZ, true);
    Steps(1);
    body.SetVelocity({1, 2, 3});
    body.SetAngularVelocity({0.5f, 0.25f, 0});

    // Freezing an axis clears the velocity along it at once, before any step, and must keep both
    // the other axes and the rotation flag set earlier.
    body.SetConstraint(RigidBodyConstraints::FreezePositionX, true);
    EXPECT_EQ(body.Constraints(),
              RigidBodyConstraints::FreezeRotationZ | RigidBodyConstraints::FreezePositionX);
    EXPECT_EQ(body.Velocity(), Vec3(0, 2, 3));
    // Ten steps are 0.2 s, so y rises by 0.4 and z by 0.6 while x stays put.
    Steps(10);
    EXPECT_EQ(body.Position().x, 0.0f);
    EXPECT_NEAR(body.Position().y, 10.0f + 2 * 0.2f, 1e-4f);
    EXPECT_NEAR(body.Position().z, 3 * 0.2f, 1e-4f);
    EXPECT_EQ(body.AngularVelocity().z, 0.0f);

    body.SetConstraint(RigidBodyConstraints::FreezePositionX, false);
    EXPECT_EQ(body.Constraints(), RigidBodyConstraints::FreezeRotationZ);
    // Once thawed, the axis takes velocity again, but it starts from 0: the 1 m/s it had before
    // freezing does not come back.
    body.AddForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(body.Velocity().x, 1.0f);
}

TEST_F(BodyTest, AKinematicBodyNeitherFallsNorIsPushed) {
    Floor();
    RigidBody& platform = DynamicBox("Platform", {0, 3, 0}, {2, 0.5f, 2});
    platform.SetIsKinematic(true);
    RigidBody& dropped = DynamicBox("Dropped", {0, 5, 0});
    RigidBody& thrown = DynamicBox("Thrown", {-4, 3, 0});
    thrown.SetUseGravity(false);
    thrown.SetVelocity({15, 0, 0});
    Steps(150);
    EXPECT_EQ(platform.Position(), Vec3(0, 3, 0));
    EXPECT_EQ(platform.Rotation(), engine::kIdentityRotation);
    // The platform's top is at 3 + 0.25, and half the height of the box adds 0.5.
    EXPECT_NEAR(dropped.Position().y, 3.75f, 0.02f);  // resting on top
    // The platform's side is at x = -1, so a box of half width 0.5 cannot get its centre past
    // about -1.5.
    EXPECT_LT(thrown.Position().x, -1.4f);            // bounced off the side
}

TEST_F(BodyTest, BodiesSwitchBetweenKinematicAndDynamicAtAnyTime) {
    RigidBody& madeDynamic = DynamicBox("MadeDynamic", {0, 10, 0});
    madeDynamic.SetIsKinematic(true);  // kinematic from its first step
    RigidBody& madeKinematic = DynamicBox("MadeKinematic", {5, 10, 0});
    Steps(20);
    EXPECT_EQ(madeDynamic.Position(), Vec3(0, 10, 0));
    // 20 steps are 0.4 s, in which a free fall covers roughly 0.8 m.
    EXPECT_LT(madeKinematic.Position().y, 9.5f);

    madeDynamic.SetIsKinematic(false);
    madeKinematic.SetIsKinematic(true);
    const Vec3 heldAt = madeKinematic.Position();
    Steps(20);
    EXPECT_LT(madeDynamic.Position().y, 9.5f);
    EXPECT_EQ(madeKinematic.Position(), heldAt);
    // Becoming kinematic drops the speed gained while falling, so a later switch back starts the
    // fall from rest.
    EXPECT_EQ(madeKinematic.Velocity(), Vec3(0.0f));

    madeKinematic.SetIsKinematic(false);
    Steps(5);
    EXPECT_LT(madeKinematic.Position().y, heldAt.y);
}

TEST_F(BodyTest, CodeThatWritesTransformsMovesBodiesBeforeTheNextStep) {
    RigidBody& body = DynamicBox("Bottle", {0, 10, 0});
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    Steps(1);
    body.GetTransform().SetPosition({-3, 4, 0});  // a teleport keeps the velocity
    Steps(1);
    // The step starts from the written position and adds 1 m/s * 0.02 s.
    EXPECT_NEAR(body.Position().x, -3.0f + 0.02f, 1e-5f);
    EXPECT_EQ(body.Position().y, 4.0f);

    engine::SceneObject& platform = world.CreateObject("Platform");
    platform.GetTransform().SetPosition({10, 0, 0});
    platform.GetTransform().SetEulerAngles({0, 0, 30});
    const Vec3 before = body.Position();
    // The platform is moved and turned, so the local values of the body change while its world
    // pose does not. The physics side must not take that for a teleport. The tolerance is wider
    // here because the world pose is now composed from the parent's.
    body.Owner().SetParent(&platform);  // keeps the world pose
    Steps(1);
    EXPECT_NEAR(body.Position().x, before.x + 0.02f, 1e-4f);
    EXPECT_NEAR(body.Position().y, before.y, 1e-4f);
}

TEST_F(BodyTest, SetPositionAndSetRotationWriteBodyAndTransformAlike) {
    RigidBody& body = DynamicBox("Bottle", {0, 10, 0});
    body.SetUseGravity(false);
    Steps(1);
    const engine::Quat turned = engine::EulerToQuat({0, 0, 90});
    body.SetRotation(turned);
    body.SetPosition({2, 3, 4});
    // Read before any step: the setters update the transform straight away.
    EXPECT_EQ(body.GetTransform().Position(), Vec3(2, 3, 4));
    EXPECT_EQ(body.GetTransform().Rotation(), turned);
    // Stepping must not bring back the older pose from either side.
    Steps(3);
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(body.Rotation(), turned), 1.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(body.Position(), Vec3(2, 3, 4)), 0.0f, 1e-5f);
}

// Boxes and balls thrown onto a floor and each other, spinning: every pose after 200 steps.
std::vector<float> RunPile() {
    engine::World world;
    auto& floor = world.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
    std::vector<RigidBody*> bodies;
    // Every start value is scaled by i, so the bodies meet off centre and spinning, which makes
    // many uneven contacts. Odd ones are balls and even ones boxes.
    for (int i = 0; i < 6; ++i) {
        auto& o = world.CreateObject("Body");
        o.GetTransform().SetPosition({0.3f * i, 1.0f + 1.2f * i, 0.1f * i});
        o.GetTransform().SetEulerAngles({10.0f * i, 20.0f * i, 5.0f * i});
        if (i % 2)
            o.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
        else
            o.AddComponent<engine::BoxCollider>();
        auto& body = o.AddComponent<RigidBody>();
        body.SetVelocity({1.0f - 0.3f * i, 0, 0.2f * i});
        body.SetAngularVelocity({0.5f * i, 1.0f, 0});
        bodies.push_back(&body);
    }
    // 240 frames of 1/60 s are 4 s, which makes 200 physics steps of 0.02 s.
    for (int i = 0; i < 240; ++i)
        world.Step(1.0 / 60);
    std::vector<float> poses;
    for (RigidBody* b : bodies) {
        const Vec3 p = b->Position();
        const engine::Quat q = b->Rotation();
        // Seven floats per body, position first, in the order of creation.
        poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return poses;
}

TEST(Determinism, TheSameInputsGiveBitIdenticalPoses) {
    const std::vector<float> first = RunPile();
    const std::vector<float> second = RunPile();
    // Must stop the test on a mismatch, as the memcmp below reads first.size() floats from both
    // vectors.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_LT(first[1], 5.0f);  // the pile did fall
}

}  // namespace
}  // namespace physics_test
