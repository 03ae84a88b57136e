/*
 * Checks where objects moved by fixed physics steps are drawn between two steps, compared with
 * what their transforms hold. The fixture enters a finished step by hand through Record and then
 * advances the world by 1/60 s, so a test begins 5/6 of the way into the next step. Tests read
 * Position, Rotation and LocalToWorld and compare them with values worked out from that share. The
 * later ones cover what brings the drawn pose back to the transform: snapping, forgetting,
 * destroying, switching off and beginning a new step.
 */
#include "engine/core/DrawnPoses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

using engine::DrawnPoses;
using engine::Quat;
using engine::Vec3;

Quat TurnZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 0.0f, 1.0f));
}

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// The angle between two rotations, in degrees.
float DegreesBetween(const Quat& a, const Quat& b) {
    // From the turn between them, which stays precise for small angles where acos of a dot does not.
    const Quat turn = glm::conjugate(a) * b;
    // The vector part's length is the sine of half the angle and w its cosine, so atan2 gives half
    // the turn. Dropping the sign of w makes q and -q, which are the same rotation, read as 0°
    // apart rather than 360°.
    return glm::degrees(2.0f * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

// One object that a step moved from the origin to x = 1 and turned by 90° about z, seen 5/6 of the
// way into the next step (one frame of 1/60 s at 50 steps a second).
class DrawnPosesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        drawn.SetEnabled(true);
        body.GetTransform().SetPosition(Vec3(1.0f, 0.0f, 0.0f));
        body.GetTransform().SetRotation(TurnZ(90.0f));
        // Record takes the pose before the step and the pose after it. The transform was set to
        // the later one above, so the two agree and only the drawn pose lags behind.
        drawn.Record(body, {Vec3(0.0f), engine::kIdentityRotation}, {Vec3(1.0f, 0.0f, 0.0f), TurnZ(90.0f)});
        world.Step(1.0 / 60);
        // 1/60 s over a step of 1/50 s is 5/6. A fatal failure here keeps the test body from
        // running, since its expected numbers rest on this share.
        ASSERT_NEAR(world.GetTime().FixedStepFraction(), 5.0 / 6, 1e-9);
    }

    // Members are built in this order and the references below are taken from the world, so it has
    // to come first.
    engine::World world;
    DrawnPoses& drawn = world.Service<DrawnPoses>();
    engine::SceneObject& body = world.CreateObject("body");
    const engine::Transform& t = body.GetTransform();
};

TEST_F(DrawnPosesTest, AStepIsShownTheShareOfTheWayThatTimeHasRunIntoTheNext) {
    ExpectNear(drawn.Position(t), Vec3(5.0f / 6, 0.0f, 0.0f), "position");
    EXPECT_NEAR(DegreesBetween(drawn.Rotation(t), TurnZ(75.0f)), 0.0f, 0.01f) << "rotation";
    const glm::mat4 m = drawn.LocalToWorld(t);
    ExpectNear(Vec3(m[3]), drawn.Position(t), "the matrix's origin");
    ExpectNear(Vec3(m * glm::vec4(1, 0, 0, 0)), drawn.Rotation(t) * Vec3(1, 0, 0), "the matrix's x axis");
}

TEST_F(DrawnPosesTest, WhatIsUnderTheObjectIsShownWithIt) {
    engine::SceneObject& label = world.CreateObject("label", &body);
    label.GetTransform().SetLocalPosition(Vec3(0.0f, 2.0f, 0.0f));
    // Has no offset of its own, so it must come out at the label's place, which shows that the lag
    // passes down through two levels of parents.
    engine::SceneObject& deeper = world.CreateObject("deeper", &label);
    // The object turned 75° of its 90° and went 5/6 of the way: the child sits 2 along its turned y.
    const Vec3 shown = Vec3(5.0f / 6, 0.0f, 0.0f) + TurnZ(75.0f) * Vec3(0.0f, 2.0f, 0.0f);
    for (const engine::SceneObject* o : {&label, &deeper}) {
        ExpectNear(drawn.Position(o->GetTransform()), shown, o->Name().c_str());
        ExpectNear(Vec3(drawn.LocalToWorld(o->GetTransform())[3]), shown, o->Name().c_str());
        EXPECT_NEAR(DegreesBetween(drawn.Rotation(o->GetTransform()), TurnZ(75.0f)), 0.0f, 0.01f);
    }
}

TEST_F(DrawnPosesTest, ObjectsNoStepMovedAreShownExactlyAtTheirTransform) {
    engine::SceneObject& other = world.CreateObject("other");
    other.GetTransform().SetPosition(Vec3(3.0f, 4.0f, 5.0f));
    other.GetTransform().SetRotation(TurnZ(10.0f));
    EXPECT_EQ(drawn.Position(other.GetTransform()), other.GetTransform().Position());
    EXPECT_EQ(drawn.Rotation(other.GetTransform()), other.GetTransform().Rotation());
    EXPECT_EQ(drawn.LocalToWorld(other.GetTransform()), other.GetTransform().LocalToWorld());
}

// Code that moves the object after the step is shown at once; only the motion of the step that is
// not yet due is left out.
TEST_F(DrawnPosesTest, CodeThatMovesTheObjectBetweenStepsIsShownAtOnce) {
    // The recorded motion is 1 along x, of which 1/6 is not yet due: 1 - 1/6 leaves x = 5/6, while
    // the new y = 5 appears whole.
    body.GetTransform().SetPosition(Vec3(1.0f, 5.0f, 0.0f));
    ExpectNear(drawn.Position(t), Vec3(5.0f / 6, 5.0f, 0.0f), "moved by code");
}

TEST_F(DrawnPosesTest, AJumpShowsWhatWasSetWithoutTheStepsMotion) {
    body.GetTransform().SetPosition(Vec3(40.0f, 0.0f, 0.0f));
    drawn.SnapPosition(body);
    ExpectNear(drawn.Position(t), Vec3(40.0f, 0.0f, 0.0f), "the position jumped");
    EXPECT_NEAR(DegreesBetween(drawn.Rotation(t), TurnZ(75.0f)), 0.0f, 0.01f) << "the turn still lags";
    drawn.SnapRotation(body);
    EXPECT_EQ(drawn.Rotation(t), t.Rotation());
    world.Step(1.0 / 60);
    ExpectNear(drawn.Position(t), Vec3(40.0f, 0.0f, 0.0f), "and stays until the next step");
}

TEST_F(DrawnPosesTest, ForgottenDestroyedOrSwitchedOffObjectsAreShownAtTheirTransform) {
    drawn.Forget(body);
    EXPECT_EQ(drawn.Position(t), t.Position());

    engine::SceneObject& gone = world.CreateObject("gone");
    drawn.Record(gone, {Vec3(0.0f), engine::kIdentityRotation}, {Vec3(1.0f), engine::kIdentityRotation});
    world.DestroyImmediate(gone);
    engine::SceneObject& next = world.CreateObject("next");
    EXPECT_EQ(drawn.Position(next.GetTransform()), next.GetTransform().Position())
        << "an object made where a gone one was has no step of its";

    engine::SceneObject& last = world.CreateObject("last");
    drawn.Record(last, {Vec3(0.0f), engine::kIdentityRotation}, {Vec3(1.0f), engine::kIdentityRotation});
    // Three cases follow: reading while off, reading after switching back on, and recording while
    // off. A record still in force would draw the object 1/6 short of its transform on each axis.
    drawn.SetEnabled(false);
    EXPECT_EQ(drawn.Position(last.GetTransform()), last.GetTransform().Position());
    drawn.SetEnabled(true);
    EXPECT_EQ(drawn.Position(last.GetTransform()), last.GetTransform().Position()) << "switching off forgets";
    drawn.SetEnabled(false);
    drawn.Record(last, {Vec3(0.0f), engine::kIdentityRotation}, {Vec3(1.0f), engine::kIdentityRotation});
    drawn.SetEnabled(true);
    EXPECT_EQ(drawn.Position(last.GetTransform()), last.GetTransform().Position()) << "nothing is kept while off";
}

TEST_F(DrawnPosesTest, ANewStepReplacesTheLastAndBeginStepForgetsThemAll) {
    body.GetTransform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
    drawn.Record(body, {Vec3(1.0f, 0.0f, 0.0f), TurnZ(90.0f)}, {Vec3(3.0f, 0.0f, 0.0f), TurnZ(90.0f)});
    // 1 + 2 * 5/6 is about 2.67: blending starts from the new record's own earlier pose, and
    // nothing is left of the first step from 0 to 1.
    ExpectNear(drawn.Position(t), Vec3(1.0f + 2.0f * 5.0f / 6, 0.0f, 0.0f), "the newer step");
    drawn.BeginStep();
    EXPECT_EQ(drawn.Position(t), t.Position());
}

}  // namespace
