#include <gtest/gtest.h>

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
    ExpectNear(child.GetTransform().Position(), {10, 2, 0});
    ExpectNear(child.GetTransform().EulerAngles(), {0, 0, 90});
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

    ASSERT_TRUE(item.SetParent(&a));
    ExpectNear(item.GetTransform().Position(), {1, 2, 3});
    ExpectNear(item.GetTransform().EulerAngles(), {0, 0, 30});
    ExpectNear(item.GetTransform().LossyScale(), {1, 1, 1});
    EXPECT_EQ(item.GetScene(), a.GetScene());

    const Vec3 local = item.GetTransform().LocalPosition();
    ASSERT_TRUE(item.SetParent(&b, false));
    ExpectNear(item.GetTransform().LocalPosition(), local);
    ASSERT_TRUE(item.SetParent(nullptr));
    EXPECT_EQ(b.Children().size(), 0u);
}

TEST(Transform, RefusesCycles) {
    engine::World world;
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b", &a);
    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(a.Parent(), nullptr);
}

}  // namespace

namespace {

TEST(Transform, EveryWriteCountsInTheWorldsEpochAndReadsDoNot) {
    engine::World world;
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    uint64_t last = world.TransformEpoch();
    auto changed = [&] {
        const bool moved = world.TransformEpoch() != last;
        last = world.TransformEpoch();
        return moved;
    };
    a.GetTransform().Position();
    a.GetTransform().EulerAngles();
    a.Layer();
    EXPECT_FALSE(changed());
    a.GetTransform().SetPosition({1, 0, 0});
    EXPECT_TRUE(changed());
    a.GetTransform().SetLocalEulerAngles({0, 0, 5});
    EXPECT_TRUE(changed());
    a.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_TRUE(changed());
    b.SetParent(&a, false);
    EXPECT_TRUE(changed());
    b.SetLayer(4);
    EXPECT_TRUE(changed());
}

}  // namespace
