#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {
TEST(Smoke, Builds) {
    engine::World world;
    world.CreateObject("a");
    world.Step(1.0 / 60);
    EXPECT_EQ(world.ObjectCount(), 1u);
}
}  // namespace
