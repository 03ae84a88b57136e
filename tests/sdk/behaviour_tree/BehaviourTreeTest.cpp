/*
 * Checks the life cycle of a single node, the walk over a tree, and how trees are copied, bound
 * and run. Scripted probe nodes write each hook they run into a journal, which makes the order of
 * start, update and stop visible. Links between nodes are plain pointers set after creation, so a
 * clone has to rebuild them among its own nodes before it is bound. A runner ties this together:
 * it swaps the shared asset for its own copy, binds that and ticks it once per frame until the
 * root finishes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "sdk/behaviour_tree/BehaviourTree.h"
#include "sdk/behaviour_tree/BehaviourTreeRunner.h"
#include "sdk/behaviour_tree/RandomPosition.h"
#include "sdk/behaviour_tree/Repeat.h"
#include "sdk/behaviour_tree/Sequencer.h"
#include "sdk/behaviour_tree/Wait.h"
#include "tests/sdk/behaviour_tree/ProbeNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree::Testing {
namespace {

using testing::ElementsAre;
using State = Node::State;

TEST(NodeUpdate, ANodeFinishingOnItsFirstTickStartsUpdatesAndStopsInThatTick) {
    std::vector<std::string> journal;
    ProbeNode probe("p", &journal, {State::Success});
    // The first answer is already final, so one call runs all three hooks and clears started
    // again.
    EXPECT_EQ(probe.Update(), State::Success);
    EXPECT_THAT(journal, ElementsAre("p:start", "p:update", "p:stop"));
    EXPECT_FALSE(probe.started);
}

TEST(NodeUpdate, ARunningNodeStartsOnceAndAfterItsFinishStartsAfresh) {
    std::vector<std::string> journal;
    // A start does not reset the probe's tick count, so the script goes on across restarts: the
    // fourth Update starts the node afresh and still gets the fourth answer, Success.
    ProbeNode probe("p", &journal, {State::Running, State::Running, State::Failure, State::Success});
    EXPECT_EQ(probe.Update(), State::Running);
    EXPECT_EQ(probe.Update(), State::Running);
    EXPECT_TRUE(probe.started);
    EXPECT_EQ(probe.Update(), State::Failure);
    EXPECT_EQ(probe.state, State::Failure);
    EXPECT_EQ(probe.Update(), State::Success);
    EXPECT_THAT(journal, ElementsAre("p:start", "p:update", "p:update", "p:update", "p:stop", "p:start",
                                     "p:update", "p:stop"));
}

TEST(NodeAbort, StopsTheNodeAndEverySubtreeNodeStartedOrNot) {
    std::vector<std::string> journal;
    BehaviourTree tree;
    auto& sequence = tree.CreateNode<Sequencer>();
    auto& first = tree.CreateNode<ProbeNode>();
    auto& second = tree.CreateNode<ProbeNode>();
    // CreateNode gives default probes. Assigning over them sets label, journal and script while
    // the nodes keep their addresses, so the links made next point to the right objects.
    first = ProbeNode("a", &journal, {State::Running});
    second = ProbeNode("b", &journal, {State::Success});
    sequence.children = {&first, &second};
    EXPECT_EQ(sequence.Update(), State::Running);
    journal.clear();

    // The abort puts each node back to started false and state Running, as before a first tick, so
    // the next Update begins at the first child again.
    sequence.Abort();
    EXPECT_THAT(journal, ElementsAre("a:stop", "b:stop")) << "b never started and still stops";
    for (Node* node : std::vector<Node*>{&sequence, &first, &second}) {
        EXPECT_FALSE(node->started);
        EXPECT_EQ(node->state, State::Running);
    }
    journal.clear();
    EXPECT_EQ(sequence.Update(), State::Running);
    EXPECT_THAT(journal, ElementsAre("a:start", "a:update")) << "an aborted subtree starts afresh";
}

TEST(BehaviourTreeTraversal, ChildrenComeFromEachFamilyAndTheWalkIsPreOrder) {
    BehaviourTree tree;
    auto& repeat = tree.CreateNode<Repeat>();
    auto& sequence = tree.CreateNode<Sequencer>();
    auto& a = tree.CreateNode<Wait>();
    auto& b = tree.CreateNode<Wait>();
    tree.rootNode->child = &repeat;
    repeat.child = &sequence;
    sequence.children = {&a, &b};
    EXPECT_THAT(BehaviourTree::GetChildren(tree.rootNode), ElementsAre(&repeat));
    EXPECT_THAT(BehaviourTree::GetChildren(&sequence), ElementsAre(&a, &b));
    EXPECT_TRUE(BehaviourTree::GetChildren(&a).empty());
    // This adds a sixth node that nothing links to. The walk below still visits five, because it
    // follows links from the root and not the tree's list of nodes.
    EXPECT_TRUE(BehaviourTree::GetChildren(&tree.CreateNode<Repeat>()).empty())
        << "a decorator without child";

    std::vector<Node*> visited;
    BehaviourTree::Traverse(tree.rootNode, [&](Node* node) { visited.push_back(node); });
    EXPECT_THAT(visited, ElementsAre(tree.rootNode, &repeat, &sequence, &a, &b));
    // A null start is allowed and must not call the visitor at all.
    BehaviourTree::Traverse(nullptr, [&](Node*) { ADD_FAILURE(); });
}

TEST(BehaviourTreeUpdate, AfterTheRootFinishesNoNodeIsTickedAgain) {
    std::vector<std::string> journal;
    BehaviourTree tree;
    auto& probe = tree.CreateNode<ProbeNode>();
    probe = ProbeNode("p", &journal, {State::Running, State::Success});
    tree.rootNode->child = &probe;
    EXPECT_EQ(tree.Update(), State::Running);
    EXPECT_EQ(tree.Update(), State::Success);
    // Four entries by now: start, update, update, stop. The probe repeats its last answer, so a
    // tree that wrongly ticked on would still return Success; only a growing journal would show
    // it.
    const size_t calls = journal.size();
    EXPECT_EQ(tree.Update(), State::Success);
    EXPECT_EQ(tree.Update(), State::Success);
    EXPECT_EQ(journal.size(), calls);
    EXPECT_EQ(tree.treeState, State::Success);
}

TEST(BehaviourTreeClone, CopiesNodesLinksAndBlackboardAndBindsOnlyReachableNodes) {
    BehaviourTree tree;
    auto& sequence = tree.CreateNode<Sequencer>();
    auto& wait = tree.CreateNode<Wait>();
    // Created last, so it is nodes.back() here and, as the clone keeps the order, in the copy too.
    auto& loose = tree.CreateNode<Wait>();
    wait.duration = 2.5f;
    tree.rootNode->child = &sequence;
    sequence.children = {&wait};
    tree.blackboard.moveToPosition = {1, 2, 3};

    std::shared_ptr<BehaviourTree> copy = tree.Clone();
    ASSERT_EQ(copy->nodes.size(), tree.nodes.size());
    // Had the clone taken over the raw pointer, this link would still lead to the original
    // sequence, which the inequality check catches.
    auto* copiedSequence = dynamic_cast<Sequencer*>(copy->rootNode->child);
    ASSERT_NE(copiedSequence, nullptr);
    EXPECT_NE(copiedSequence, &sequence);
    ASSERT_EQ(copiedSequence->children.size(), 1u);
    auto* copiedWait = dynamic_cast<Wait*>(copiedSequence->children[0]);
    ASSERT_NE(copiedWait, nullptr);
    EXPECT_NE(copiedWait, &wait);
    EXPECT_EQ(copiedWait->duration, 2.5f);
    EXPECT_EQ(copiedWait->guid, wait.guid);
    EXPECT_EQ(copy->nodes.front().get(), copy->rootNode);
    EXPECT_EQ(copy->blackboard.moveToPosition, engine::Vec3(1, 2, 3));

    Context context;
    // Binding follows the links from the root and stores the addresses of the context and of the
    // copy's own blackboard in each node it reaches. The context therefore has to outlive the
    // ticks of the copy.
    copy->Bind(context);
    EXPECT_EQ(copiedWait->context, &context);
    EXPECT_EQ(copiedWait->blackboard, &copy->blackboard);
    EXPECT_EQ(copy->nodes.back()->context, nullptr) << "a node the root does not reach stays unbound";
    EXPECT_EQ(loose.context, nullptr);
    EXPECT_EQ(wait.context, nullptr) << "the original is untouched";
}

TEST(BehaviourTreeRunner, EachRunnerTicksItsOwnCopyOncePerFrameUntilTheRootFinishes) {
    engine::World world;
    auto asset = std::make_shared<BehaviourTree>();
    auto& sequence = asset->CreateNode<Sequencer>();
    auto& position = asset->CreateNode<RandomPosition>();
    auto& wait = asset->CreateNode<Wait>();
    wait.duration = 0.06f;
    asset->rootNode->child = &sequence;
    sequence.children = {&position, &wait};

    auto& one = world.CreateObject("One").AddComponent<BehaviourTreeRunner>();
    auto& two = world.CreateObject("Two").AddComponent<BehaviourTreeRunner>();
    auto& idle = world.CreateObject("Idle").AddComponent<BehaviourTreeRunner>();
    one.tree = asset;
    two.tree = asset;
    // In this first step each runner replaces its tree with a clone and binds it, so the checks on
    // the copies have to come after it. The sequence finishes the position node and begins the
    // wait within the same tick.
    world.Step(1.0 / 60);
    ASSERT_NE(one.tree, asset);
    ASSERT_NE(one.tree, two.tree);
    EXPECT_EQ(one.context.gameObject.Get(), &one.Owner());
    EXPECT_EQ(one.context.transform, &one.Owner().GetTransform());
    EXPECT_EQ(one.tree->rootNode->child->context, &one.context);
    EXPECT_NE(one.tree->blackboard.moveToPosition, two.tree->blackboard.moveToPosition)
        << "each copy writes its own blackboard";
    EXPECT_EQ(asset->blackboard.moveToPosition, engine::Vec3(0.0f));
    // A runner without a tree is stepped along with the others and does nothing.
    EXPECT_EQ(idle.tree, nullptr);

    // The step above is frame 1, where the wait starts. Frame 4 comes 3/60 = 0.05 s later, still
    // short of 0.06 s, and frame 5 comes 4/60 = 0.067 s later, the first one past it.
    int frames = 1;
    // The limit of 100 frames turns a tree that never ends into a failed check instead of a hang.
    while (one.tree->treeState == State::Running && frames < 100) {
        world.Step(1.0 / 60);
        ++frames;
    }
    EXPECT_EQ(one.tree->treeState, State::Success);
    EXPECT_EQ(frames, 5) << "0.06 s of waiting, ticked once a frame, ends on the first tick past it";
    EXPECT_EQ(asset->rootNode->state, State::Running) << "the asset itself never runs";
}

}  // namespace
}  // namespace MorvaneSdk::GameTool::BehaviourTree::Testing
