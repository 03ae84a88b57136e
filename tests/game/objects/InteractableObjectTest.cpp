/*
 * Checks the activation and reset rules that scene objects share, using BoxObject in a small
 * physics scene. Activating an object raises its callback, changes its layer and, for a movable
 * one, hands its body to physics; a reset undoes this and restores the start pose. Within a family
 * of parent and children, activation and reset reach all the members. A locked object refuses to
 * activate but still takes a reset.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/objects/BoxObject.h"

namespace {

using Upright::BoxObject;

class Objects : public ::testing::Test {
protected:
    Objects() : h(UPRIGHT_SOURCE_DIR "/tests/fixtures/maps") {
        h.Registry().RegisterComponent<BoxObject>("BoxObject");
        h.Registry().RegisterComponent<engine::RigidBody>("RigidBody");
        h.Registry().RegisterComponent<engine::BoxCollider>("BoxCollider");
        auto loaded = h.Load("scenes/objects");
        EXPECT_TRUE(loaded) << loaded.Error();
    }
    BoxObject& Get(const char* name) { return *h.GetWorld().FindObject(name)->GetComponent<BoxObject>(); }
    engine::Harness h;
};

TEST_F(Objects, ActivationSpreadsThroughTheFamilyOnceEach) {
    BoxObject& parent = Get("Parent");
    BoxObject& childA = Get("ChildA");
    BoxObject& childB = Get("ChildB");
    int parentCalls = 0, aCalls = 0, bCalls = 0;
    parent._activeCallback.AddListener([&] { ++parentCalls; });
    childA._activeCallback.AddListener([&] { ++aCalls; });
    childB._activeCallback.AddListener([&] { ++bCalls; });
    EXPECT_EQ(childB.ParrentObject(), &parent);

    // The counts below must be exactly 1. The activation passes from the child to its parent and
    // on to the children, and must not run the first child a second time.
    childB.ActiveObject(nullptr);  // landing on a child activates parent and siblings
    EXPECT_TRUE(parent.IsActived() && childA.IsActived() && childB.IsActived());
    EXPECT_EQ(parentCalls, 1);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 1);
    // The layer shows the state: 9 while activated, and 3 again after the reset at the end.
    EXPECT_EQ(parent.Owner().Layer(), 9);

    childB.ActiveObject(nullptr);  // a second landing does nothing until the reset
    EXPECT_EQ(bCalls, 1);
    // Resetting the parent is enough, as the children are reset with it.
    parent.ResetObject();
    EXPECT_FALSE(parent.IsActived() || childA.IsActived() || childB.IsActived());
    EXPECT_EQ(parent.Owner().Layer(), 3);
}

TEST_F(Objects, MovableObjectReleasesItsBodyAndResetRestoresTheStartPose) {
    BoxObject& falling = Get("Falling");
    auto* body = falling.Owner().GetComponent<engine::RigidBody>();
    EXPECT_TRUE(body->IsKinematic()) << "held still until activated";
    h.StepFrames(10);
    EXPECT_FLOAT_EQ(falling.GetTransform().Position().y, 1.0f);

    falling.ActiveObject(nullptr);
    EXPECT_FALSE(body->IsKinematic());
    // Half a second. Under a gravity of 9.81 that is a fall of about 1.2 units, from y 1 to
    // roughly -0.2, so the check is for y below 0.
    h.StepFrames(30);
    EXPECT_LT(falling.GetTransform().Position().y, 0.0f) << "physics takes it from here";

    falling.ResetObject();
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_NEAR(falling.GetTransform().Position().y, 1.0f, 1e-5f);
    // The start pose includes a tilt of 10 degrees about z, so the rotation has to come back as
    // well as the position.
    EXPECT_NEAR(falling.GetTransform().EulerAngles().z, 10.0f, 1e-3f);
}

// What a revive does after a fall: the map is reset, then the bottle is put on the block's start.
TEST_F(Objects, AResetBodyIsBackAtOnceAndThrowsNothingPutOnItsStart) {
    BoxObject& drop = Get("Drop");
    auto* body = drop.Owner().GetComponent<engine::RigidBody>();
    drop.ActiveObject(nullptr);
    h.StepFrames(60);
    ASSERT_LT(drop.GetTransform().Position().y, -3.0f) << "it fell for a second";

    // No frame is stepped between this reset and placing the rider. The body must be back at its
    // start immediately: if it were moved there during the next physics step, it would sweep up
    // from below y -3 and hit the rider.
    drop.ResetObject();
    engine::SceneObject& rider = h.GetWorld().CreateObject("Rider");
    // With a half-size box, the rider's centre is 0.25 above the top it rests on: 1.5 + 0.25 =
    // 1.75.
    rider.GetTransform().SetPosition({10.0f, 1.75f, 0.0f});  // resting on the block's top at y 1.5
    rider.GetTransform().SetLocalScale(engine::Vec3(0.5f));
    rider.AddComponent<engine::BoxCollider>();
    auto& riderBody = rider.AddComponent<engine::RigidBody>();
    // The peaks are tracked on each frame, because a rider thrown upwards could have come down
    // again by the end.
    float highest = rider.GetTransform().Position().y;
    float fastest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        h.StepFrames(1);
        highest = std::max(highest, rider.GetTransform().Position().y);
        fastest = std::max(fastest, glm::length(riderBody.Velocity()));
    }
    EXPECT_LT(highest, 1.8f) << "the block swept up through the rider";
    EXPECT_LT(fastest, 1.0f);
    EXPECT_NEAR(drop.GetTransform().Position().y, 1.0f, 1e-5f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Velocity(), engine::Vec3(0.0f));
}

// Locked objects sit on layer 2 and stay there when activation is refused. The reset callback
// fires even though there was no activation to undo.
TEST_F(Objects, LockedObjectNeverActivatesButStillResets) {
    BoxObject& locked = Get("Locked");
    int active = 0, reset = 0;
    locked._activeCallback.AddListener([&] { ++active; });
    locked._resetCallback.AddListener([&] { ++reset; });
    locked.ActiveObject(nullptr);
    EXPECT_FALSE(locked.IsActived());
    EXPECT_EQ(locked.Owner().Layer(), 2);
    EXPECT_EQ(active, 0);
    locked.ResetObject();
    EXPECT_EQ(reset, 1);
}

}  // namespace
