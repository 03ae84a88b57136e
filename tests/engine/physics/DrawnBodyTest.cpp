#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/DrawnPoses.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::DrawnPoses;
using engine::Quat;

constexpr double kFrame = 1.0 / 60;

float DegreesBetween(const Quat& a, const Quat& b) {
    // From the turn between them, which stays precise for small angles where acos of a dot does not.
    const Quat turn = glm::conjugate(a) * b;
    return glm::degrees(2.0f * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

// Bodies drawn at 60 frames a second while physics steps at 50: the frames between steps.
class DrawnBodyTest : public PhysicsTest {
  protected:
    void SetUp() override { drawn.SetEnabled(true); }

    engine::RigidBody& Drifting(const Vec3& velocity) {
        engine::RigidBody& body = DynamicBox("drifting", {0, 5, 0});
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        body.SetVelocity(velocity);
        return body;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    Vec3 Shown(const engine::SceneObject& o) const { return drawn.Position(o.GetTransform()); }

    DrawnPoses& drawn = world.Service<DrawnPoses>();
};

// At its transform the body stands still on one frame in six and makes up for it on the next; as
// drawn it moves the same distance every frame.
TEST_F(DrawnBodyTest, ABodyAtConstantVelocityIsDrawnEvenlySpacedAcrossFrames) {
    engine::RigidBody& body = Drifting({3, 0, 0});
    Frames(3);
    std::vector<float> logical, shown;
    for (int frame = 0; frame < 36; ++frame) {
        logical.push_back(body.Position().x);
        shown.push_back(Shown(body.Owner()).x);
        Frames(1);
    }
    int standing = 0;
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i] - shown[i - 1], 3.0f / 60, 1e-4f) << "drawn, frame " << i;
        EXPECT_LE(std::abs(shown[i] - logical[i]), 3.0f / 50 + 1e-4f) << "at most a step behind";
        standing += logical[i] == logical[i - 1];
    }
    EXPECT_EQ(standing, 6) << "the transform stands still on one frame in six";
}

TEST_F(DrawnBodyTest, ATurningBodyIsDrawnTurningEvenlyAcrossFrames) {
    engine::RigidBody& body = Drifting({0, 0, 0});
    body.SetAngularVelocity({0, 0, glm::pi<float>()});  // 3° a frame
    Frames(3);
    Quat previous = drawn.Rotation(body.GetTransform());
    for (int frame = 0; frame < 24; ++frame) {
        Frames(1);
        const Quat now = drawn.Rotation(body.GetTransform());
        EXPECT_NEAR(DegreesBetween(previous, now), 3.0f, 0.01f) << "frame " << frame;
        previous = now;
    }
}

TEST_F(DrawnBodyTest, WhatHangsUnderABodyIsDrawnWithIt) {
    engine::RigidBody& body = Drifting({3, 0, 0});
    engine::SceneObject& skin = world.CreateObject("skin", &body.Owner());
    skin.GetTransform().SetLocalPosition({0, 0.5f, 0});
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        const Vec3 expected = Shown(body.Owner()) + Vec3(0, 0.5f, 0);
        EXPECT_NEAR(glm::distance(Shown(skin), expected), 0.0f, 1e-5f) << "frame " << frame;
    }
}

// Each way code makes a body jump shows the body where it was put at once, and the frames until the
// next step neither sweep it from where it was nor hold it back.
TEST(DrawnBodies, AJumpIsDrawnAsAJump) {
    struct Case {
        const char* how;
        std::function<void(engine::RigidBody&, const Vec3&)> jump;
    };
    const Case cases[] = {
        {"SetPosition", [](engine::RigidBody& b, const Vec3& p) { b.SetPosition(p); }},
        {"the transform, then SnapToTransform",
         [](engine::RigidBody& b, const Vec3& p) {
             b.GetTransform().SetPosition(p);
             b.SnapToTransform();
         }},
    };
    for (const Case& c : cases) {
        for (int framesBefore = 20; framesBefore < 26; ++framesBefore) {  // every place in the pattern
            engine::World fresh;
            fresh.Service<DrawnPoses>().SetEnabled(true);
            engine::SceneObject& o = fresh.CreateObject("jumper");
            o.GetTransform().SetPosition({0, 5, 0});
            o.AddComponent<engine::BoxCollider>();
            engine::RigidBody& body = o.AddComponent<engine::RigidBody>();
            body.SetUseGravity(false);
            body.SetVelocity({3, 0, 0});
            for (int i = 0; i < framesBefore; ++i)
                fresh.Step(kFrame);
            const Vec3 target = body.Position() + Vec3(10, 0, 0);
            c.jump(body, target);
            const DrawnPoses& shown = fresh.Service<DrawnPoses>();
            EXPECT_EQ(shown.Position(o.GetTransform()), target) << c.how << " after " << framesBefore;
            float last = target.x;
            for (int frame = 0; frame < 4; ++frame) {
                fresh.Step(kFrame);
                const float x = shown.Position(o.GetTransform()).x;
                EXPECT_GE(x, last) << c.how << ": drawn back towards where it was, frame " << frame;
                EXPECT_LE(x - last, 3.0f / 50 + 1e-4f) << c.how << ": drawn ahead, frame " << frame;
                last = x;
            }
        }
    }
}

// A rotation set every frame (the way a tween turns a body) is drawn as set, while the body's
// motion along its path stays smooth.
TEST_F(DrawnBodyTest, ARotationSetEveryFrameIsDrawnAsSetAndTheMotionStaysSmooth) {
    engine::RigidBody& body = Drifting({3, 0, 0});
    Frames(3);
    float previous = Shown(body.Owner()).x;
    for (int frame = 1; frame <= 18; ++frame) {
        const Quat set = glm::angleAxis(glm::radians(10.0f * frame), Vec3(0, 0, 1));
        body.SetRotation(set);
        EXPECT_NEAR(DegreesBetween(drawn.Rotation(body.GetTransform()), set), 0.0f, 0.01f) << frame;
        Frames(1);
        const float x = Shown(body.Owner()).x;
        EXPECT_NEAR(x - previous, 3.0f / 60, 1e-4f) << "frame " << frame;
        previous = x;
    }
}

// Kinematic bodies go where code puts them, frame by frame: they are drawn there.
TEST_F(DrawnBodyTest, KinematicBodiesAndBodiesThatLeaveAreDrawnAtTheirTransform) {
    engine::RigidBody& platform = DynamicBox("platform", {0, 0, 0});
    platform.SetIsKinematic(true);
    engine::RigidBody& body = Drifting({3, 0, 0});
    for (int frame = 0; frame < 12; ++frame) {
        platform.GetTransform().Translate({0.05f, 0, 0});
        Frames(1);
        EXPECT_EQ(Shown(platform.Owner()), platform.Position()) << "frame " << frame;
    }
    ASSERT_NE(Shown(body.Owner()), body.Position()) << "the drifting body is drawn between steps";
    body.SetIsKinematic(true);
    for (const uint64_t steps = physics.StepCount(); physics.StepCount() == steps;)
        Frames(1);
    EXPECT_EQ(Shown(body.Owner()), body.Position()) << "made kinematic, after the next step";

    engine::RigidBody& other = Drifting({3, 0, 0});
    other.SetPosition({0, 10, 0});
    Frames(4);
    ASSERT_NE(Shown(other.Owner()), other.Position());
    other.SetEnabled(false);
    EXPECT_EQ(Shown(other.Owner()), other.Position()) << "a body no longer simulated, at once";
}

// Where the bodies are, what they touch and when: the same, bit for bit, whether the frames draw
// bodies between steps or not.
TEST(DrawnBodies, DrawingBetweenStepsChangesNothingThePhysicsDoes) {
    struct Run {
        std::vector<Vec3> positions;
        std::vector<Quat> rotations;
        std::vector<std::string> contacts;
    };
    auto play = [](bool drawBetweenSteps) {
        engine::World world;
        world.Service<DrawnPoses>().SetEnabled(drawBetweenSteps);
        engine::SceneObject& floor = world.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
        engine::SceneObject& box = world.CreateObject("Box");
        box.GetTransform().SetPosition({0, 3, 0});
        box.GetTransform().SetRotation(glm::angleAxis(0.3f, glm::normalize(Vec3(1, 0, 1))));
        box.AddComponent<engine::BoxCollider>();
        auto& spy = box.AddComponent<ContactSpy>();
        engine::RigidBody& body = box.AddComponent<engine::RigidBody>();
        body.SetVelocity({1.5f, 2, 0});
        Run run;
        for (int frame = 0; frame < 150; ++frame) {
            if (frame == 70)
                body.SetPosition({-2, 2, 0});
            if (frame == 100)
                body.SetRotation(glm::angleAxis(1.0f, Vec3(0, 0, 1)));
            world.Step(kFrame);
            run.positions.push_back(body.Position());
            run.rotations.push_back(body.Rotation());
        }
        run.contacts = spy.events;
        return run;
    };
    const Run plain = play(false);
    const Run drawn = play(true);
    ASSERT_FALSE(plain.contacts.empty()) << "the box lands";
    EXPECT_EQ(drawn.contacts, plain.contacts);
    ASSERT_EQ(drawn.positions.size(), plain.positions.size());
    for (size_t i = 0; i < plain.positions.size(); ++i) {
        EXPECT_EQ(std::memcmp(&drawn.positions[i], &plain.positions[i], sizeof(Vec3)), 0) << "frame " << i;
        EXPECT_EQ(std::memcmp(&drawn.rotations[i], &plain.rotations[i], sizeof(Quat)), 0) << "frame " << i;
    }
}

}  // namespace
}  // namespace physics_test
