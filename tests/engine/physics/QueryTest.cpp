/*
 * Checks what ray and sphere casts report against small scenes whose distances can be worked out
 * by hand. The tests build boxes through the shared fixture, cast mostly straight down, and
 * compare the collider, body, distance, point or normal of the hit. A change to a layer, a body or
 * a transform is followed by a second cast, so the order of write, step or sync, and query is part
 * of what is tested. Where a table of changes is used, its rows run in order on one scene, each
 * building on the state the earlier rows left.
 */
#include <cmath>
#include <functional>

#include "engine/core/MemoryLogSink.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::LayerBit;

const Vec3 kDown(0, -1, 0);

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, ASphereCastFindsTheBlockBelowAndIgnoresLayersOutsideItsMask) {
    engine::SceneObject& block = Box("Block", {0, -0.5f, 0}, {2, 1, 2});  // top at y = 0
    block.SetLayer(3);
    engine::SceneObject& shelf = Box("Shelf", {0, 1.5f, 0}, {2, 1, 2});  // top at y = 2
    shelf.SetLayer(5);

    // The shelf lies right in the sphere's path, but it is on layer 5 and the mask holds only bit
    // 3, so the cast has to pass through it and reach the block.
    auto hit = physics.SphereCast({0, 4, 0}, 0.25f, kDown, 10.0f, LayerBit(3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, block.GetComponent<engine::BoxCollider>());
    EXPECT_EQ(hit->body, nullptr);
    // The distance is how far the sphere's centre travels, not how far the contact is: it stops
    // 0.25 above the top at y = 0, so 3.75 from y = 4. The point, by contrast, lies on the block's
    // surface.
    EXPECT_NEAR(hit->distance, 4.0f - 0.25f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);

    // With both bits in the mask the shelf wins because it is met first: its top at y = 2 stops
    // the sphere after 1.75.
    auto nearer = physics.SphereCast({0, 4, 0}, 0.25f, kDown, 10.0f, LayerBit(3) | LayerBit(5));
    ASSERT_TRUE(nearer);
    EXPECT_EQ(&nearer->collider->Owner(), &shelf);
    EXPECT_FALSE(physics.SphereCast({0, 4, 0}, 0.25f, kDown, 10.0f, LayerBit(7)));
    EXPECT_FALSE(physics.SphereCast({0, 4, 0}, 0.25f, kDown, 1.0f, LayerBit(3)));  // out of reach
}

TEST_F(QueryTest, ARayCastFindsTheFirstColliderAlongTheRay) {
    Box("Near", {3, 0, 0});
    Box("Far", {6, 0, 0});
    // The direction has length 2, yet the distance comes back in world units. The near face of a
    // unit box at x = 3 is at x = 2.5, so the answer is 2.5; measured in multiples of the
    // direction it would be 1.25.
    auto hit = physics.Raycast({0, 0, 0}, {2, 0, 0}, 100.0f);  // the direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().Name(), "Near");
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
}

TEST_F(QueryTest, ACastStartingInsideAColliderSeesWhatLiesBeyondIt) {
    struct Shape {
        const char* name;
        std::function<void(engine::SceneObject&)> add;
    };
    const Shape shapes[] = {
        {"box", [](engine::SceneObject& o) { o.AddComponent<engine::BoxCollider>(); }},
        {"sphere", [](engine::SceneObject& o) { o.AddComponent<engine::SphereCollider>(); }},
        {"capsule", [](engine::SceneObject& o) { o.AddComponent<engine::CapsuleCollider>(); }},
    };
    // From the origin the ray travels 3 to this top, and the sphere of radius 0.2 travels 3 - 0.2
    // = 2.8.
    Box("Below", {0, -3.5f, 0}, {4, 1, 4});  // top at y = -3
    // Each shape in turn encloses the start of both casts. A start inside a collider must not
    // count as a hit at distance 0, nor may the far side of that collider be reported on the way
    // out.
    for (const Shape& shape : shapes) {
        engine::SceneObject& around = world.CreateObject(shape.name);
        shape.add(around);
        auto ray = physics.Raycast({0, 0, 0}, kDown, 10.0f);
        ASSERT_TRUE(ray) << shape.name;
        EXPECT_EQ(ray->collider->Owner().Name(), "Below") << shape.name;
        EXPECT_NEAR(ray->distance, 3.0f, 1e-3f) << shape.name;
        auto sweep = physics.SphereCast({0, 0, 0}, 0.2f, kDown, 10.0f);
        ASSERT_TRUE(sweep) << shape.name;
        EXPECT_EQ(sweep->collider->Owner().Name(), "Below") << shape.name;
        EXPECT_NEAR(sweep->distance, 2.8f, 1e-3f) << shape.name;
        // Removed before the next pass, so that each shape is tested alone around the origin and a
        // failure points at the one named in the message.
        world.DestroyImmediate(around);
    }
}

TEST_F(QueryTest, TriggersAreSkippedUnlessTheQueryAsksForThem) {
    Box("Block", {0, -0.5f, 0});
    // The zone spans y = 1.5 to 2.5, between the start of the casts and the block, so the two
    // trigger modes must give different answers.
    Box("Zone", {0, 2, 0}).GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto skipping = physics.SphereCast({0, 5, 0}, 0.2f, kDown, 10.0f);
    ASSERT_TRUE(skipping);
    EXPECT_EQ(skipping->collider->Owner().Name(), "Block");
    // The trigger mode comes after the layer mask in the argument list, so the mask has to be
    // written out even though every layer is wanted.
    auto seeing = physics.Raycast({0, 5, 0}, kDown, 10.0f, engine::kAllLayers, engine::TriggerQuery::Collide);
    ASSERT_TRUE(seeing);
    EXPECT_EQ(seeing->collider->Owner().Name(), "Zone");
}

TEST_F(QueryTest, AHitOnABodysChildColliderNamesTheColliderAndTheBody) {
    engine::SceneObject& bottle = world.CreateObject("Bottle");
    engine::RigidBody& body = bottle.AddComponent<engine::RigidBody>();
    body.SetIsKinematic(true);
    // The collider sits on a child that has no body of its own; the hit must name the child's
    // collider and still find the body on the parent.
    engine::SceneObject& skin = Box("Skin", {0, 0, 0}, {0.5f, 1, 0.5f}, &bottle);
    auto hit = physics.Raycast({0, 5, 0}, kDown, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, skin.GetComponent<engine::BoxCollider>());
    EXPECT_EQ(hit->body, &body);
}

TEST_F(QueryTest, ABodyTakesInCollidersAddedBelowIt) {
    engine::RigidBody& body = DynamicBox("Body", {0, 0, 0});
    // Kinematic, so that gravity does not move the body during the step below.
    body.SetIsKinematic(true);
    // The body goes through a step before the arm exists, so the arm joins a body that is already
    // being simulated rather than one still being set up.
    Steps(1);
    // The arm spans x = 2.5 to 3.5 and the body's own box is at x = 0, so each ray can meet only
    // one of them. No step follows: the new collider must be attached by the time of the next
    // query.
    engine::SceneObject& arm = Box("Arm", {3, 0, 0}, Vec3(1.0f), &body.Owner());
    auto hit = physics.Raycast({3, 5, 0}, kDown, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->Owner(), &arm);
    EXPECT_EQ(hit->body, &body);
    hit = physics.Raycast({0, 5, 0}, kDown, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().Name(), "Body");

    body.SetEnabled(false);  // the colliders stay, static now
    // Again there is no step between the change and the query, so the hit must lose its body at
    // once while the collider can still be found.
    hit = physics.Raycast({3, 5, 0}, kDown, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, nullptr);
}

TEST_F(QueryTest, AColliderBelongsToTheNearestEnabledBodyUpItsChain) {
    engine::SceneObject& outer = world.CreateObject("Outer");
    engine::RigidBody& outerBody = outer.AddComponent<engine::RigidBody>();
    outerBody.SetIsKinematic(true);
    engine::SceneObject& inner = world.CreateObject("Inner", &outer);
    engine::RigidBody& innerBody = inner.AddComponent<engine::RigidBody>();
    innerBody.SetIsKinematic(true);
    engine::SceneObject& middle = world.CreateObject("Middle", &inner);
    Box("Leaf", {0, 0, 0}, Vec3(1.0f), &middle);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool seen;
        engine::RigidBody* owner;  // nullptr: static
    };
    // The changes add up. By the third row both bodies are disabled, which leaves the leaf static;
    // the fourth enables the inner one while the outer stays off. The last row switches off the
    // object two levels above the leaf, which takes the leaf out of queries altogether, unlike
    // disabling a body, which only changes the owner.
    const Case cases[] = {
        {"both enabled", [] {}, true, &innerBody},
        {"inner disabled", [&] { innerBody.SetEnabled(false); }, true, &outerBody},
        {"outer disabled too", [&] { outerBody.SetEnabled(false); }, true, nullptr},
        {"inner enabled again", [&] { innerBody.SetEnabled(true); }, true, &innerBody},
        {"inner's object off", [&] { inner.SetActive(false); }, false, nullptr},
    };
    for (const Case& c : cases) {
        c.change();
        Steps(1);
        auto hit = physics.Raycast({0, 5, 0}, kDown, 10.0f);
        ASSERT_EQ(hit.has_value(), c.seen) << c.what;
        // In the row that expects no hit there is nothing to read from the result, so the
        // remaining checks are left out.
        if (!hit)
            continue;
        EXPECT_EQ(hit->collider->Owner().Name(), "Leaf") << c.what;
        EXPECT_EQ(hit->body, c.owner) << c.what;
    }
}

TEST_F(QueryTest, QueriesSeeTheLastStepAndWhatCameOrWentSinceAndMovesOnceSynced) {
    engine::SceneObject& block = Box("Block", {0, 0, 0});
    Box("Newcomer", {-10, 0, 0});  // created after the last step: seen at once
    auto hit = physics.Raycast({-10, 5, 0}, kDown, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().Name(), "Newcomer");

    Steps(1);
    block.GetTransform().SetPosition({10, 0, 0});
    block.GetTransform().SetLocalScale({1, 3, 1});
    EXPECT_TRUE(physics.Raycast({0, 5, 0}, kDown, 10.0f));  // still where the last step left it
    // Brings the written position and scale over to the colliders without advancing the
    // simulation. Until then queries answer from the old place, as the check above shows.
    physics.SyncTransforms();
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, kDown, 10.0f));
    hit = physics.Raycast({10, 5, 0}, kDown, 10.0f);
    ASSERT_TRUE(hit);
    // The scale of 3 on y makes the block reach up to y = 1.5, so the ray from y = 5 travels 3.5.
    // A sync that carried only the position would give 4.5.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);

    block.GetTransform().SetPosition({20, 0, 0});
    // A step picks up transform writes too, with no explicit sync.
    Steps(1);
    EXPECT_TRUE(physics.Raycast({20, 5, 0}, kDown, 10.0f));
}

// Nothing reads a transform between the writes here, so each write finds the caches of the one
// before still dropped: the write must reach the collider all the same.
TEST_F(QueryTest, AStaticColliderFollowsEveryWriteUpItsChainAfterQuietSteps) {
    engine::SceneObject& grand = world.CreateObject("Grand");
    engine::SceneObject& parent = world.CreateObject("Parent", &grand);
    engine::SceneObject& block = Box("Block", {0, 0, 0}, Vec3(1.0f), &parent);
    engine::SceneObject& other = world.CreateObject("Other");
    other.GetTransform().SetLocalPosition({-20, 0, 0});
    // Ten bystanders at z = 3, 5, up to 21, clear of the rays at z = 0. They are never written to,
    // so the block has to be found among colliders that have not changed.
    for (int i = 0; i < 10; ++i)
        Box("Still", {0, 0, 3.0f + 2.0f * i});
    struct Write {
        const char* what;
        std::function<void()> write;
        float x;  // where the block is then
    };
    // The x values are sums up the chain at that moment: grand 8 + parent 2 + block 1 = 11, then 3
    // once grand is back at 0. Passing false to SetParent keeps the local position, so the block
    // jumps to -20 + 1 = -19 under its new parent. Reordering the rows changes every later x.
    const Write writes[] = {
        {"grand", [&] { grand.GetTransform().SetLocalPosition({4, 0, 0}); }, 4},
        {"grand again", [&] { grand.GetTransform().SetLocalPosition({8, 0, 0}); }, 8},
        {"parent", [&] { parent.GetTransform().SetLocalPosition({2, 0, 0}); }, 10},
        {"block", [&] { block.GetTransform().SetLocalPosition({1, 0, 0}); }, 11},
        {"grand back", [&] { grand.GetTransform().SetLocalPosition({0, 0, 0}); }, 3},
        {"new parent", [&] { block.SetParent(&other, false); }, -19},
        {"new parent moved", [&] { other.GetTransform().SetLocalPosition({-16, 0, 0}); }, -15},
    };
    float was = 0;
    for (const Write& w : writes) {
        // Quiet steps first, so that the write comes after a stretch in which nothing moved.
        Steps(3);
        w.write();
        Steps(1);
        auto hit = physics.Raycast({w.x, 5, 0}, kDown, 10.0f);
        ASSERT_TRUE(hit) << w.what;
        EXPECT_EQ(&hit->collider->Owner(), &block) << w.what;
        // The old place must be empty as well, or a stale copy would go unnoticed. The smallest
        // move, from 10 to 11, is enough: the block then spans 10.5 to 11.5 and a ray at x = 10
        // misses it.
        EXPECT_FALSE(physics.Raycast({was, 5, 0}, kDown, 10.0f)) << w.what;
        was = w.x;
    }
    // A layer change has to reach the collider in the same way as a move; the mask of layer 6
    // alone would miss a collider still on its old layer.
    block.SetLayer(6);
    Steps(1);
    EXPECT_TRUE(physics.Raycast({was, 5, 0}, kDown, 10.0f, LayerBit(6)));
}

TEST_F(QueryTest, MeaninglessArgumentsReportNothingWithAWarning) {
    Box("Block", {0, 0, 0});
    // Created after the box, so the count below covers the queries alone.
    engine::MemoryLogSink log;
    const float nan = std::nanf("");
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, 0, 0}, 10.0f));
    EXPECT_FALSE(physics.Raycast({nan, 5, 0}, kDown, 10.0f));
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, kDown, -1.0f));
    EXPECT_FALSE(physics.SphereCast({0, 5, 0}, 0.0f, kDown, 10.0f));
    EXPECT_FALSE(physics.SphereCast({0, 5, 0}, 0.5f, {nan, 0, 0}, 10.0f));
    // One warning for each refused query: zero direction, origin not a number, negative length,
    // zero radius, direction not a number.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5u);
    EXPECT_TRUE(physics.Raycast({0, 5, 0}, kDown, INFINITY));  // an endless ray is fine
}

}  // namespace
}  // namespace physics_test
