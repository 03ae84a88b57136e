/*
 * Checks Euler conversion, world poses composed through a parent chain, reparenting, cached world
 * values and move reports. Tests that need objects build their own World, write local or world
 * values through GetTransform() and read the effect back through another getter, so that both
 * directions of the maths are covered. FreshMatrix, FreshRotation and FreshPosition walk the
 * parent chain without a cache and act as the reference for the cached getters. Most comparisons
 * allow 1e-4 per axis, but the cache test compares raw bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using engine::Vec3;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Euler, RoundTripsAndReadsEachAngleInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    // Angles must come back from 0 up to but not including 360: -10 reads as 350, 720 as 0. The x
    // inputs stay within 90 degrees of zero because x is the middle turn of the order tested
    // below. Past that, the same rotation can also be written as another triple, and the round
    // trip would have two right answers.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},   {{0, 0, -10}, {0, 0, 350}},       {{30, 45, 60}, {30, 45, 60}},
        {{0, 0, 720}, {0, 0, 0}}, {{-30, 200, 10}, {330, 200, 10}}, {{10, 0, 359}, {10, 0, 359}},
    };
    for (const Case& c : cases)
        ExpectNear(engine::QuatToEuler(engine::EulerToQuat(c.in)), c.out);
}

TEST(Euler, AppliesZThenXThenY) {
    // z 90 turns +x to +y; x 90 then turns +y to +z; y 90 then turns +z to +x.
    ExpectNear(engine::EulerToQuat({90, 90, 90}) * Vec3(1, 0, 0), {1, 0, 0});
    // Z alone, so that a wrong sign or axis in the first turn cannot be cancelled out by the two
    // that follow.
    ExpectNear(engine::EulerToQuat({0, 0, 90}) * Vec3(1, 0, 0), {0, 1, 0});
}

TEST(Transform, WorldPoseComposesThroughParents) {
    engine::World world;
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent);
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // The parent scales first, then turns, then moves: (1,0,0) becomes (2,0,0), then (0,2,0), then
    // (10,2,0).
    ExpectNear(child.GetTransform().Position(), {10, 2, 0});
    ExpectNear(child.GetTransform().EulerAngles(), {0, 0, 90});
    // The way back undoes those steps in reverse: minus the parent position gives (-10,0,0), a
    // turn of -90 about z gives (0,10,0), and dividing by the scale of 2 gives (0,5,0).
    child.GetTransform().SetPosition({0, 0, 0});
    ExpectNear(child.GetTransform().LocalPosition(), {0, 5, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint(child.GetTransform().Position()), {0, 5, 0});
}

TEST(Transform, ReparentingKeepsWorldPoseOrLocalValues) {
    engine::World world;
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    auto& item = world.CreateObject("item");
    a.GetTransform().SetPosition({5, 1, 0});
    a.GetTransform().SetEulerAngles({0, 90, 0});
    a.GetTransform().SetLocalScale({2, 2, 2});
    item.GetTransform().SetPosition({1, 2, 3});
    item.GetTransform().SetEulerAngles({0, 0, 30});

    // Without a second argument the world pose is kept, so the local values have to absorb the new
    // parent. Under a's scale of 2 the item needs a local scale of 0.5 for LossyScale to stay 1.
    ASSERT_TRUE(item.SetParent(&a));
    ExpectNear(item.GetTransform().Position(), {1, 2, 3});
    ExpectNear(item.GetTransform().EulerAngles(), {0, 0, 30});
    ExpectNear(item.GetTransform().LossyScale(), {1, 1, 1});
    EXPECT_EQ(item.GetScene(), a.GetScene());

    const Vec3 local = item.GetTransform().LocalPosition();
    // With false it is the other way round: the local values stay and the world pose follows from
    // b. The local position was read under a, where it is about (-1.5, 0.5, -2), so it differs
    // from the world position and a mix-up would show.
    ASSERT_TRUE(item.SetParent(&b, false));
    ExpectNear(item.GetTransform().LocalPosition(), local);
    ASSERT_TRUE(item.SetParent(nullptr));
    EXPECT_EQ(b.Children().size(), 0u);
}

TEST(Transform, RefusesCycles) {
    engine::World world;
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b", &a);
    // b already hangs below a, so accepting this would close a loop, and a walk up the parents
    // would have no end. A refused call returns false and leaves the parent as it was.
    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(a.Parent(), nullptr);
}

}  // namespace

namespace {

// The world pose worked out afresh through the chain, as the caches must give it bit for bit.
glm::mat4 FreshMatrix(const engine::Transform& t) {
    // Each level is multiplied as parent * local. Rounding makes float matrix products depend on
    // their grouping, so the same formula grouped otherwise could differ in the last bits and fail
    // the byte comparison.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) *
                            glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1.0f), t.LocalScale());
    return t.Parent() ? FreshMatrix(*t.Parent()) * local : local;
}
// Normalises once per parent level and returns a root's rotation untouched. One normalisation more
// or less could change the last bits.
engine::Quat FreshRotation(const engine::Transform& t) {
    return t.Parent() ? glm::normalize(FreshRotation(*t.Parent()) * t.LocalRotation()) : t.LocalRotation();
}
Vec3 FreshPosition(const engine::Transform& t) {
    return t.Parent() ? Vec3(FreshMatrix(*t.Parent()) * glm::vec4(t.LocalPosition(), 1.0f))
                      : t.LocalPosition();
}

TEST(Transform, CachedWorldPosesMatchAFreshWalkBitForBitAfterEveryKindOfWrite) {
    engine::World world;
    auto& root = world.CreateObject("root");
    auto& middle = world.CreateObject("middle", &root);
    auto& leaf = world.CreateObject("leaf", &middle);
    auto& other = world.CreateObject("other");
    engine::Transform& r = root.GetTransform();
    engine::Transform& m = middle.GetTransform();
    engine::Transform& l = leaf.GetTransform();
    // The writes build on each other, so their order matters. They hit the top, middle and bottom
    // of the chain, and the turn of other comes while middle hangs below it, so that the change
    // has to reach leaf through the new parent.
    const std::function<void()> writes[] = {
        [&] {
            r.SetLocalPosition({1.5f, -2.25f, 3.1f});
        },
        [&] {
            m.SetLocalEulerAngles({10, 33, -71});
        },
        [&] {
            r.SetLocalScale({1.3f, 0.7f, 2.2f});
        },
        [&] {
            l.SetPosition({0.3f, 8.1f, -4.4f});
        },
        [&] {
            l.SetRotation(engine::EulerToQuat({5, 6, 7}));
        },
        [&] {
            m.Translate({0.01f, 0.2f, 0.3f});
        },
        [&] { middle.SetParent(&other); },
        [&] {
            other.GetTransform().SetLocalEulerAngles({0, 90, 12});
        },
        [&] { middle.SetParent(&root, false); },
    };
    for (const auto& write : writes) {
        (void)l.Position();  // fill the caches, so that the write has something to drop
        write();
        // All three are read after each write, since a write to root must also drop what middle
        // and leaf have cached.
        for (const engine::Transform* t : {&r, &m, &l}) {
            const glm::mat4 matrix = t->LocalToWorld();
            const glm::mat4 fresh = FreshMatrix(*t);
            EXPECT_EQ(std::memcmp(&matrix, &fresh, sizeof matrix), 0);
            const Vec3 position = t->Position();
            const Vec3 freshPosition = FreshPosition(*t);
            EXPECT_EQ(std::memcmp(&position, &freshPosition, sizeof position), 0);
            const engine::Quat rotation = t->Rotation();
            const engine::Quat freshRotation = FreshRotation(*t);
            EXPECT_EQ(std::memcmp(&rotation, &freshRotation, sizeof rotation), 0);
        }
    }
}

TEST(Transform, ATrackedTransformIsReportedOnceWhenItsChainOrLayerChangesAndNotOnReads) {
    engine::World world;
    auto& parent = world.CreateObject("parent");
    auto& tracked = world.CreateObject("tracked", &parent);
    auto& untracked = world.CreateObject("untracked");
    auto& doomed = world.CreateObject("doomed");
    tracked.GetTransform().TrackMoves(7);
    doomed.GetTransform().TrackMoves(8);
    std::vector<engine::Transform*> moved;
    auto reported = [&] {
        // Taking the list also clears the world's record, so each check sees just the changes
        // since the previous one. The vector is reused and must hold the new result alone.
        world.TakeMovedTransforms(moved);
        std::vector<std::string> names;
        for (engine::Transform* t : moved)
            names.push_back(t->Owner().Name());
        return names;
    };
    using Names = std::vector<std::string>;
    tracked.GetTransform().Position();
    tracked.GetTransform().EulerAngles();
    untracked.GetTransform().SetPosition({1, 0, 0});
    EXPECT_EQ(reported(), Names{});
    tracked.GetTransform().SetLocalScale({2, 2, 2});
    tracked.GetTransform().SetLocalPosition({0, 1, 0});
    EXPECT_EQ(reported(), Names{"tracked"});
    // Writes up the chain, twice without a read in between: once.
    parent.GetTransform().SetLocalEulerAngles({0, 0, 5});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 6});
    doomed.GetTransform().SetLocalPosition({0, 3, 0});
    // The parent moved too but is not tracked, so it goes unnamed; its write shows up through its
    // tracked child.
    EXPECT_EQ(reported(), (Names{"tracked", "doomed"}));
    tracked.SetLayer(4);
    EXPECT_EQ(reported(), Names{"tracked"});
    tracked.SetParent(&untracked, false);
    EXPECT_EQ(reported(), Names{"tracked"});
    // untracked is now the parent of tracked, so this write counts as a move of tracked.
    untracked.GetTransform().SetLocalPosition({0, 0, 1});
    doomed.GetTransform().SetLocalPosition({0, 4, 0});
    // doomed has a report pending when it is destroyed. The record has to forget it, or reported()
    // would call Owner() on a transform that is gone.
    world.DestroyImmediate(doomed);
    EXPECT_EQ(reported(), Names{"tracked"});
    tracked.GetTransform().StopTrackingMoves();
    tracked.GetTransform().SetLocalPosition({0, 2, 0});
    EXPECT_EQ(reported(), Names{});
}

}  // namespace
