/*
 * Checks that a walkable mesh is made from surfaces and that agents plan and follow paths on it as
 * the world steps. The usual order is to create a surface and an agent, step once so that the
 * agent is on the mesh, set a destination, then step again to have the path planned.
 * RunUntilWithin drives the rest of the walk. Other tests cover missing, partial and vanished
 * meshes, stopped game time, which colliders count as ground, and repeatable results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class NavigationTest : public ::testing::Test {
  protected:
    // A 10 m x 4 m slab whose top is at y = 0.1, centred on the origin.
    NavMeshSurface& Ground() {
        NavMeshSurface& surface = world.CreateObject("Ground").AddComponent<NavMeshSurface>();
        // Ground here comes from the listed area alone, so these tests do not depend on colliders.
        surface.useStaticColliders = false;
        surface.walkableAreas = {WalkableArea{Vec3(0.0f), Vec3(10.0f, 0.2f, 4.0f)}};
        return surface;
    }
    NavMeshAgent& Agent(const Vec3& at) {
        SceneObject& object = world.CreateObject("Agent");
        object.GetTransform().SetPosition(at);
        return object.AddComponent<NavMeshAgent>();
    }
    // Steps until the agent's path is planned and it is within distance of its end.
    int RunUntilWithin(NavMeshAgent& agent, float distance, int maxFrames = 600) {
        // Returns a frame count that starts at 1, and -1 when time runs out, so callers can test
        // for a result above 0. PathPending is checked as well because the remaining distance
        // means nothing until the path is planned.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            world.Step(kFrame);
            if (!agent.PathPending() && agent.RemainingDistance() < distance)
                return frame;
        }
        return -1;
    }

    World world;
};

TEST_F(NavigationTest, AnAgentReachesAPointOnTheMeshOnTheGameClock) {
    Ground();
    NavMeshAgent& agent = Agent({-4, 0.1f, 0});
    agent.SetSpeed(2.0f);
    // Puts the agent on the mesh; the destination is set only after this step.
    world.Step(kFrame);
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({4, 0.1f, 0}));
    EXPECT_TRUE(agent.PathPending()) << "the path is planned on the next step";
    EXPECT_EQ(agent.RemainingDistance(), NavMeshAgent::kUnknownDistance);

    world.Step(kFrame);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Valid);
    // A straight walk from x = -4 to x = 4.
    EXPECT_NEAR(agent.RemainingDistance(), 8.0f, 0.1f);

    const int frames = RunUntilWithin(agent, 0.06f);
    ASSERT_GT(frames, 0);
    // 8 m at 2 m/s takes 4 s, or 240 frames. The 5 % slack brings the bound to 228, as one step
    // was already spent above and the run ends 0.06 m short.
    EXPECT_GT(frames, 8.0 / 2.0 * 60 * 0.95) << "no faster than its speed";
    const Vec3 at = agent.GetTransform().Position();
    EXPECT_NEAR(at.x, 4.0f, 0.1f);
    EXPECT_NEAR(at.z, 0.0f, 0.05f);
    EXPECT_NEAR(at.y, 0.1f, 0.1f) << "its feet on the ground";
    // A turn of 90 about y takes +z to +x, so this is the angle of an agent whose forward axis is
    // +z.
    EXPECT_NEAR(agent.GetTransform().EulerAngles().y, 90.0f, 5.0f) << "it faced +x on its way";
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Valid);
}

TEST_F(NavigationTest, APointOffTheMeshGivesAPartialPathToItsNearestPoint) {
    Ground();
    NavMeshAgent& agent = Agent({0, 0.1f, 0});
    world.Step(kFrame);
    // The slab ends at z = 2, so z = 3.5 is off the mesh but still near enough to be matched to a
    // point on it. The call therefore succeeds, and the planned path is marked Partial.
    ASSERT_TRUE(agent.SetDestination({3, 0.1f, 3.5f}));
    world.Step(kFrame);
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);
    ASSERT_GT(RunUntilWithin(agent, 0.06f), 0);
    const Vec3 at = agent.GetTransform().Position();
    EXPECT_NEAR(at.x, 3.0f, 0.15f);
    EXPECT_LT(at.z, 2.0f) << "it stops at the edge of the mesh";
    EXPECT_GT(at.z, 1.5f);
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Partial);
}

TEST_F(NavigationTest, WithoutAMeshOrAMeshNearTheDestinationThePathIsInvalid) {
    NavMeshAgent& agent = Agent({0, 0, 0});
    world.Step(kFrame);
    // With no surface in the world the call fails at once and leaves nothing pending, so no later
    // step has to clean up.
    EXPECT_FALSE(agent.SetDestination({1, 0, 0}));
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Invalid);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.RemainingDistance(), NavMeshAgent::kUnknownDistance);
    EXPECT_EQ(world.Service<NavigationSystem>().Mesh(), nullptr);

    Ground();
    // The agent was created before there was any mesh; warping it onto the new ground lets it take
    // part.
    agent.Warp({0, 0.1f, 0});
    world.Step(kFrame);
    // The slab ends at x = 5, which leaves this point 35 m away from any ground.
    EXPECT_FALSE(agent.SetDestination({40, 0, 0})) << "beyond the search extents";
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Invalid);
    // A refused destination must not block the next good one.
    EXPECT_TRUE(agent.SetDestination({1, 0.1f, 0}));
}

TEST_F(NavigationTest, TheAgentStopsWithinItsStoppingDistance) {
    Ground();
    NavMeshAgent& agent = Agent({-4, 0.1f, 0});
    agent.SetStoppingDistance(1.5f);
    world.Step(kFrame);
    agent.SetDestination({4, 0.1f, 0});
    // The stopping distance is reached near x = 4 - 1.5 = 2.5.
    ASSERT_GT(RunUntilWithin(agent, 1.5f), 0);
    // Two more seconds, enough for it to come to rest or, if it ignored the stopping distance, to
    // walk on.
    for (int i = 0; i < 120; ++i)
        world.Step(kFrame);
    // It brakes from there, so it comes to rest a little nearer than its stopping distance.
    const float x = agent.GetTransform().Position().x;
    EXPECT_LT(x, 3.3f) << "it does not go on to the destination";
    EXPECT_GT(x, 2.4f);
    EXPECT_LT(glm::length(agent.Velocity()), 0.05f);
    EXPECT_FALSE(agent.PathPending());
}

TEST_F(NavigationTest, AgentsStandStillWhileGameTimeDoes) {
    Ground();
    NavMeshAgent& agent = Agent({-4, 0.1f, 0});
    world.Step(kFrame);
    agent.SetDestination({4, 0.1f, 0});
    world.Step(kFrame);
    // The steps still run, but game time no longer advances. The position has to stay exactly
    // equal, even though the agent has a planned path and was free to move.
    world.GetTime().SetTimeScale(0.0);
    const Vec3 before = agent.GetTransform().Position();
    for (int i = 0; i < 30; ++i)
        world.Step(kFrame);
    EXPECT_EQ(agent.GetTransform().Position(), before);
}

TEST_F(NavigationTest, TheMeshComesFromStaticSolidCollidersOnly) {
    SceneObject& level = world.CreateObject("Level");
    NavMeshSurface& surface = level.AddComponent<NavMeshSurface>();
    auto box = [&](const char* name, Vec3 at, bool trigger, bool body) {
        SceneObject& object = world.CreateObject(name, &level);
        object.GetTransform().SetPosition(at);
        // A body rules the collider out as ground even when kinematic, since code may still move
        // it.
        if (body) {
            object.AddComponent<RigidBody>().SetIsKinematic(true);
        }
        BoxCollider& collider = object.AddComponent<BoxCollider>();
        collider.SetSize({2, 1, 2});
        collider.SetIsTrigger(trigger);
    };
    // The boxes are 2 m wide with centres 5 m apart, so a search reaching 0.5 m around one centre
    // cannot find its neighbour by mistake.
    box("Block", {0, 0, 0}, false, false);
    box("Trigger", {5, 0, 0}, true, false);
    box("Platform", {10, 0, 0}, false, true);
    // No step has run yet: asking for the mesh is enough to have it built.
    const NavMesh* mesh = world.Service<NavigationSystem>().Mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Settings().cellSize, surface.Settings().cellSize);
    const Vec3 extents(0.5f, 1.0f, 0.5f);
    Vec3 found;
    EXPECT_TRUE(mesh->FindNearest({0, 0.5f, 0}, extents, found));
    // The block is 1 m high and centred on y = 0, which puts its top at 0.5.
    EXPECT_NEAR(found.y, 0.5f, 0.15f) << "on top of the block (to a cell height)";
    EXPECT_FALSE(mesh->FindNearest({5, 0.5f, 0}, extents, found)) << "a trigger is not ground";
    EXPECT_FALSE(mesh->FindNearest({10, 0.5f, 0}, extents, found)) << "a body moves: not ground";
}

TEST(NavigationReplay, TheSameStepsGiveTheSamePathBitForBit) {
    // Builds a whole new world on each call, so that the two runs share no state and can differ
    // only if the simulation itself does.
    auto run = [] {
        World world;
        NavMeshSurface& surface = world.CreateObject("Ground").AddComponent<NavMeshSurface>();
        surface.useStaticColliders = false;
        surface.walkableAreas = {WalkableArea{Vec3(0.0f), Vec3(10.0f, 0.2f, 4.0f)}};
        SceneObject& object = world.CreateObject("Agent");
        object.GetTransform().SetPosition({-4, 0.1f, -1});
        NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
        world.Step(kFrame);
        agent.SetDestination({3, 0.1f, 1.2f});
        std::vector<Vec3> track;
        for (int i = 0; i < 90; ++i) {
            world.Step(kFrame);
            track.push_back(object.GetTransform().Position());
        }
        return track;
    };
    // Positions are compared with no tolerance, frame by frame, so even a brief drift that later
    // evens out would fail.
    EXPECT_EQ(run(), run());
}

TEST_F(NavigationTest, ASurfaceThatLeavesTakesTheMeshWithIt) {
    NavMeshSurface& surface = Ground();
    NavMeshAgent& agent = Agent({0, 0.1f, 0});
    world.Step(kFrame);
    ASSERT_TRUE(agent.IsOnNavMesh());
    world.Destroy(surface.Owner());
    // Destroy is followed by a step before the result is checked. The agent lives on and must
    // notice that its mesh is gone.
    world.Step(kFrame);
    EXPECT_EQ(world.Service<NavigationSystem>().Mesh(), nullptr);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({1, 0.1f, 0}));
}

}  // namespace
}  // namespace engine
