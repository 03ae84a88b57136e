/*
 * Checks the node that sends a nav mesh agent to the blackboard's position: the settings it gives
 * the agent, when it succeeds and when it fails. The fixture hangs the node right under the root;
 * a test adds ground and agent as its case needs, binds, and ticks. The agent has to be added
 * before binding, because the context is filled from the walker as it is at that moment.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "sdk/behaviour_tree/BehaviourTree.h"
#include "sdk/behaviour_tree/Context.h"
#include "sdk/behaviour_tree/MoveToPosition.h"

namespace MorvaneSdk::GameTool::BehaviourTree::Testing {
namespace {

using State = Node::State;

class MoveToPositionTest : public ::testing::Test {
  protected:
    MoveToPositionTest() {
        tree.rootNode->child = &move;
        tree.blackboard.moveToPosition = {4, 0.1f, 0};
        walker.GetTransform().SetPosition({-4, 0.1f, 0});
    }
    void Ground() {
        auto& surface = world.CreateObject("Ground").AddComponent<engine::NavMeshSurface>();
        surface.useStaticColliders = false;
        surface.walkableAreas = {engine::WalkableArea{engine::Vec3(0.0f), engine::Vec3(10.0f, 0.2f, 4.0f)}};
    }
    void Bind() {
        context = Context::CreateFromGameObject(walker);
        tree.Bind(context);
    }
    // Steps a frame and ticks the tree, as a runner does.
    State Frame() {
        world.Step(1.0 / 60.0);
        return tree.Update();
    }

    engine::World world;
    engine::SceneObject& walker = world.CreateObject("Walker");
    BehaviourTree tree;
    // Made by the tree, so it has to be declared after it.
    MoveToPosition& move = tree.CreateNode<MoveToPosition>();
    Context context;
};

TEST_F(MoveToPositionTest, SucceedsUnderItsToleranceBeforeTheAgentsSmallerStoppingDistance) {
    Ground();
    engine::NavMeshAgent& agent = walker.AddComponent<engine::NavMeshAgent>();
    Bind();
    EXPECT_EQ(context.agent.Get(), &agent);
    EXPECT_EQ(Frame(), State::Running) << "the path is still being planned";
    // The node itself has set these values on the agent during its first tick.
    EXPECT_EQ(agent.StoppingDistance(), 0.1f);
    EXPECT_EQ(agent.Speed(), 5.0f);
    EXPECT_EQ(agent.Acceleration(), 40.0f);
    EXPECT_TRUE(agent.UpdateRotation());
    EXPECT_EQ(agent.Destination(), engine::Vec3(4, 0.1f, 0));

    int frames = 1;
    // At speed 5 a frame covers at most 5/60, about 0.083, so the first distance under 1.0 is
    // still above 0.9, far from the stopping distance of 0.1. The limit of 600 frames is 10 s for
    // a walk of 8 units.
    while (tree.Update() == State::Running && frames < 600) {
        world.Step(1.0 / 60.0);
        ++frames;
    }
    ASSERT_EQ(tree.treeState, State::Success);
    EXPECT_LT(agent.RemainingDistance(), 1.0f);
    EXPECT_GT(agent.RemainingDistance(), 0.5f) << "it succeeded well before the agent stopped";
}

TEST_F(MoveToPositionTest, FailsWhereNoPathCanBeHad) {
    walker.AddComponent<engine::NavMeshAgent>();
    Bind();
    EXPECT_EQ(Frame(), State::Failure) << "no mesh";
}

TEST_F(MoveToPositionTest, FailsWithoutAnAgent) {
    Ground();
    Bind();
    // There is ground to walk on here, so the missing agent alone makes the first tick fail.
    EXPECT_EQ(Frame(), State::Failure);
}

}  // namespace
}  // namespace MorvaneSdk::GameTool::BehaviourTree::Testing
