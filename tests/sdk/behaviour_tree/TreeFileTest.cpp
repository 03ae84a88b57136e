/*
 * Checks how files become behaviour trees: which fields and links are read, how runners go on from
 * what was read, and which files are refused with which message. Loading goes through the
 * harness's cache once the node types are registered, and gives a shared asset that runners copy
 * and do not tick themselves. The good files come from a content folder in the source tree, while
 * the refusal test writes its own into a temporary folder. The error texts are part of what is
 * tested, so new wording in the loader means new expectations here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "sdk/behaviour_tree/BehaviourTree.h"
#include "sdk/behaviour_tree/BehaviourTreeRunner.h"
#include "sdk/behaviour_tree/InterruptSelector.h"
#include "sdk/behaviour_tree/Inverter.h"
#include "sdk/behaviour_tree/Log.h"
#include "sdk/behaviour_tree/NodeRegistry.h"
#include "sdk/behaviour_tree/Parallel.h"
#include "sdk/behaviour_tree/RandomPosition.h"
#include "sdk/behaviour_tree/RandomSelector.h"
#include "sdk/behaviour_tree/RegisterBehaviourTreeTypes.h"
#include "sdk/behaviour_tree/Repeat.h"
#include "sdk/behaviour_tree/Sequencer.h"
#include "sdk/behaviour_tree/Timeout.h"
#include "sdk/behaviour_tree/Wait.h"

namespace MorvaneSdk::GameTool::BehaviourTree::Testing {
namespace {

using engine::LogLevel;
using testing::HasSubstr;
using State = Node::State;

class TreeFileTest : public ::testing::Test {
  protected:
    // The root is a parameter so that a derived fixture can point the harness at another folder.
    // The types are registered in the body, before a test can load a file that names them.
    explicit TreeFileTest(std::filesystem::path root = UPRIGHT_SOURCE_DIR "/tests/sdk/behaviour_tree/content")
        : h(std::move(root)) {
        RegisterBehaviourTreeTypes(h.Registry());
    }
    // Stands above the harness, so it is there from the harness's construction until after its
    // destruction.
    engine::MemoryLogSink log;
    engine::Harness h;
};

// Checks the node's real kind and hands it back as that type, so a test can follow a chain of
// links in one expression. It uses EXPECT because the ASSERT macros cannot stand in a function
// that returns a value.
template <class T>
T& As(Node* node) {
    auto* typed = dynamic_cast<T*>(node);
    EXPECT_NE(typed, nullptr);
    return *typed;
}

TEST_F(TreeFileTest, ATreeFileGivesItsNodesLinksFieldsAndBlackboard) {
    auto loaded = h.Cache().Load<BehaviourTree>("behaviour_trees/patrol");
    ASSERT_TRUE(loaded) << loaded.Error();
    const BehaviourTree& tree = *loaded.Value();
    // Seven nodes are reached from the root, itself included, and the eighth has no link to it.
    // Such a node costs a warning, not the load.
    ASSERT_EQ(tree.nodes.size(), 8u);
    EXPECT_EQ(tree.rootNode, tree.nodes[0].get());
    EXPECT_EQ(tree.rootNode->guid, "root");
    EXPECT_EQ(tree.rootNode->position, engine::Vec2(0, -120));
    EXPECT_EQ(tree.blackboard.moveToPosition, engine::Vec3(1, 2, 0));
    EXPECT_EQ(tree.viewPosition, engine::Vec3(10, 20, 0));
    EXPECT_EQ(tree.viewScale, engine::Vec3(2, 2, 1));

    auto& loop = As<Repeat>(tree.rootNode->child);
    // Both flags are the reverse of how a new Repeat behaves, so they must have come from the
    // file.
    EXPECT_FALSE(loop.restartOnSuccess);
    EXPECT_TRUE(loop.restartOnFailure);
    auto& steps = As<Sequencer>(loop.child);
    ASSERT_EQ(steps.children.size(), 3u);
    auto& pick = As<RandomPosition>(steps.children[0]);
    EXPECT_EQ(pick.min, engine::Vec2(-2, 0.5f));
    EXPECT_EQ(pick.max, engine::Vec2(3, 0.5f));
    EXPECT_EQ(pick.description, "somewhere on the shelf");
    auto& guard = As<Timeout>(steps.children[1]);
    EXPECT_EQ(guard.duration, 2.0f);
    auto& rest = As<Wait>(guard.child);
    EXPECT_EQ(rest.duration, 0.25f);
    EXPECT_TRUE(rest.drawGizmos);
    EXPECT_EQ(As<Log>(steps.children[2]).message, "patrolled");
    EXPECT_NE(dynamic_cast<Inverter*>(tree.nodes[7].get()), nullptr) << "unreachable nodes are kept";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "node 'scratch' (Inverter): not reachable from the root"));

    // A copy keeps all of it.
    std::shared_ptr<BehaviourTree> copy = tree.Clone();
    // Follows links and not list positions, from the root through repeat, sequencer and timeout to
    // the wait, which shows that each level of the copy was linked anew.
    auto& copiedRest =
        As<Wait>(As<Timeout>(As<Sequencer>(As<Repeat>(copy->rootNode->child).child).children[1]).child);
    EXPECT_NE(&copiedRest, &rest);
    EXPECT_EQ(copiedRest.duration, 0.25f);
    EXPECT_EQ(copiedRest.guid, "rest");
}

TEST_F(TreeFileTest, RunnersOfOneFileRunTheirOwnCopiesToTheEnd) {
    ASSERT_TRUE(h.Load("scenes/runners"));
    std::vector<BehaviourTreeRunner*> runners = h.GetWorld().FindComponents<BehaviourTreeRunner>();
    ASSERT_EQ(runners.size(), 2u);
    // Only the first runner is waited for, at most 60 frames. The second runs the same file at one
    // tick per frame, so it has finished by then too.
    ASSERT_TRUE(
        h.RunUntil([&] { return runners[0]->tree && runners[0]->tree->treeState != State::Running; }, 60));
    EXPECT_EQ(runners[0]->tree->treeState, State::Success);
    EXPECT_EQ(runners[1]->tree->treeState, State::Success);
    EXPECT_NE(runners[0]->tree, runners[1]->tree);
    EXPECT_NE(runners[0]->tree->blackboard.moveToPosition, runners[1]->tree->blackboard.moveToPosition);
}

// A tree saved mid-run: every kind's run-time fields come from the file, and a runner's copy goes on
// from them (the sequencer resumes at its second child, the wait keeps its stored start).
TEST_F(TreeFileTest, RunTimeStateIsReadFromTheFileAndARunnerGoesOnFromIt) {
    auto loaded = h.Cache().Load<BehaviourTree>("behaviour_trees/saved_mid_run");
    ASSERT_TRUE(loaded) << loaded.Error();
    const BehaviourTree& tree = *loaded.Value();
    // Looks nodes up by guid, so the checks do not depend on their order in the file.
    auto node = [&](const std::string& guid) -> Node* {
        for (const auto& n : tree.nodes)
            if (n->guid == guid)
                return n.get();
        ADD_FAILURE() << "no node " << guid;
        return nullptr;
    };
    EXPECT_TRUE(tree.rootNode->started);
    EXPECT_EQ(As<Sequencer>(node("steps")).current, 1);
    EXPECT_EQ(node("first")->state, State::Success);
    EXPECT_EQ(As<Wait>(node("hold")).startTime, 0.25);
    // One entry per child: the first is done, the second is still to be ticked.
    EXPECT_EQ(As<Parallel>(node("scratch")).childrenLeftToExecute, (std::vector<State>{State::Success, State::Running}));
    EXPECT_EQ(As<RandomSelector>(node("pick")).current, 1);
    EXPECT_EQ(As<Timeout>(node("cut")).startTime, 2.5);
    EXPECT_EQ(node("cut")->state, State::Failure);
    EXPECT_EQ(As<InterruptSelector>(node("guard")).current, 1);

    auto& runner = h.GetWorld().CreateObject("Runner").AddComponent<BehaviourTreeRunner>();
    runner.tree = loaded.Value();
    // Reads runner.tree anew each time, because the runner swaps the asset for its copy on its
    // first frame. 120 frames are 2 s, enough for an end near 1.25 s.
    ASSERT_TRUE(h.RunUntil([&] { return runner.tree->treeState != State::Running; }, 120));
    EXPECT_EQ(runner.tree->treeState, State::Success);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "last"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "first")) << "the sequencer was stored past its first child";
    // 1.25 s is the stored start of 0.25 s plus a wait of 1 s. A start taken anew on the first
    // frame would end the run near 1.03 s, far outside the margin of 0.025 s.
    EXPECT_NEAR(h.GetWorld().GetTime().GameTime(), 1.25, 1.5 / 60.0) << "the wait kept its stored start";
    // Running the asset to its end would have cleared this flag, which was true right after
    // loading.
    EXPECT_TRUE(tree.rootNode->started) << "the asset itself is not run";
}

TEST_F(TreeFileTest, ATreeStoredAsFinishedNeverRuns) {
    auto loaded = h.Cache().Load<BehaviourTree>("behaviour_trees/finished");
    ASSERT_TRUE(loaded) << loaded.Error();
    auto& runner = h.GetWorld().CreateObject("Runner").AddComponent<BehaviourTreeRunner>();
    runner.tree = loaded.Value();
    h.StepFrames(5);
    // The tree's own state is read from the file as well, and a tree that is not Running returns
    // it without ticking its root. Five frames therefore leave no line in the log.
    EXPECT_EQ(runner.tree->treeState, State::Success);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "never"));
}

TEST_F(TreeFileTest, AGameAddsItsOwnNodeKinds) {
    struct Hop : ActionNode {
        // Trees are cloned through Node pointers, so each kind has to return a copy of its own
        // type here.
        std::unique_ptr<Node> CloneNode() const override { return std::make_unique<Hop>(*this); }
        void OnStart() override {}
        void OnStop() override {}
        State OnUpdate() override { return State::Success; }
    };
    NodeRegistry& kinds = h.GetWorld().Service<NodeRegistry>();
    EXPECT_TRUE(kinds.Register<Hop>("Hop"));
    EXPECT_NE(kinds.Find("Hop"), nullptr);
    // The kinds registered by the fixture sit in the same registry and are still found after one
    // is added.
    EXPECT_NE(kinds.Find("Wait"), nullptr);
    // A name that is taken gives false and an error in the log, not a silent replacement.
    EXPECT_FALSE(kinds.Register<Hop>("Hop"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Hop' or its type is registered already"));
}

// Each case is one file written to a scratch content folder.
class BadTreeFileTest : public TreeFileTest {
  protected:
    BadTreeFileTest() : TreeFileTest(Scratch()) {}
    // Static because it runs before the base class and its harness exist; the folder has to be
    // there when its path is handed on. The name joins the run's seed and the test's name, so
    // differently named tests get separate folders.
    static std::filesystem::path Scratch() {
        auto root = std::filesystem::temp_directory_path() /
                    ("upright_bt_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "behaviour_trees");
        return root;
    }
    // Runs before the base class destroys the harness, so the cache can still be asked for the
    // path.
    ~BadTreeFileTest() override { std::filesystem::remove_all(h.Cache().ContentRoot()); }

    // Wraps the given nodes in a minimal tree file, reads it and returns the error. A file that is
    // accepted gives "loaded", which contains none of the expected messages and so fails the case.
    std::string Refusal(const std::string& nodes) {
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the file is complete before it is read. Each case overwrites the same file.
        std::ofstream(h.Cache().ContentRoot() / "behaviour_trees" / "bad.json")
            << R"({"version": 1, "type": "BehaviourTree", "fields": {"nodes": [)" << nodes << "]}}";
        auto loaded = h.Cache().Fetch<BehaviourTree>("behaviour_trees/bad");
        return loaded ? std::string("loaded") : loaded.Error();
    }
};

TEST_F(BadTreeFileTest, BrokenTreesAreRefusedNamingFileNodeAndField) {
    // Takes index 0 in the list, so "node [1]" in a message is the node right after it. The
    // trailing comma means that at least one more node has to follow.
    const std::string root = R"({"guid": "root", "type": "RootNode", "child": "steps"},)";
    struct Case {
        const char* what;
        std::string nodes;
        const char* message;
    };
    // In the cycle case the root never reaches x or y, yet the file is refused: unreached nodes
    // have their links checked too. The link from x to y is accepted first, so the one from y back
    // to x is blamed. Under two parents, "a" is listed twice by the same node and the second
    // entry, index 1, is the one named. The text for the node linking itself stops after the field
    // and leaves the reason open.
    const std::vector<Case> cases = {
        {"a missing child", root + R"({"guid": "steps", "type": "Sequencer", "children": ["a", "nope"]},
                                       {"guid": "a", "type": "Wait"})",
         "bad.json: node 'steps' (Sequencer), field 'children[1]': no node has the guid 'nope'"},
        {"an unknown kind", root + R"({"guid": "steps", "type": "Fly"})",
         "bad.json: node 'steps', field 'type': unknown node type 'Fly'"},
        {"a wrong field type", root + R"({"guid": "steps", "type": "Wait", "fields": {"duration": "long"}})",
         "bad.json: node 'steps' (Wait), field 'duration': expected a number, got a string"},
        {"a cycle", root + R"({"guid": "steps", "type": "Wait"},
                              {"guid": "x", "type": "Repeat", "child": "y"},
                              {"guid": "y", "type": "Inverter", "child": "x"})",
         "node 'y' (Inverter), field 'child': this link closes a cycle (x -> y -> x)"},
        {"a node linking itself", root + R"({"guid": "steps", "type": "Succeed", "child": "steps"})",
         "node 'steps' (Succeed), field 'child': "},
        {"two parents", root + R"({"guid": "steps", "type": "Sequencer", "children": ["a", "a"]},
                                  {"guid": "a", "type": "Wait"})",
         "node 'steps' (Sequencer), field 'children[1]': 'a' is the child of 'steps' already"},
        {"a decorator without its child", root + R"({"guid": "steps", "type": "Repeat"})",
         "node 'steps' (Repeat), field 'child': it has no child"},
        {"a random selector without children", root + R"({"guid": "steps", "type": "RandomSelector"})",
         "node 'steps' (RandomSelector), field 'children': it needs at least one child"},
        {"a child on an action", root + R"({"guid": "steps", "type": "Wait", "child": "root"})",
         "node 'steps' (Wait), field 'child': an action has no children"},
        {"no root", R"({"guid": "steps", "type": "Wait"})",
         "field 'nodes': a tree needs a node of type RootNode"},
        {"two roots", root + R"({"guid": "steps", "type": "RootNode"})",
         "node 'steps' (RootNode): a tree has one RootNode"},
        {"a duplicate guid", root + R"({"guid": "steps", "type": "Wait"}, {"guid": "steps", "type": "Log"})",
         "node 'steps' (Log), field 'guid': the guid is used by node [1] already"},
        {"a state that is none", root + R"({"guid": "steps", "type": "Wait", "fields": {"state": "Done"}})",
         "node 'steps' (Wait), field 'state': 'Done' is not a name of enum Node.State (Running, Failure, Success)"},
        {"a node without guid", root + R"({"type": "Wait"})",
         "node [1], field 'guid': required field is missing"},
    };
    // EXPECT goes on after a mismatch, so one run reports each case that fails.
    for (const Case& c : cases)
        EXPECT_THAT(Refusal(c.nodes), HasSubstr(c.message)) << c.what;
}

}  // namespace
}  // namespace MorvaneSdk::GameTool::BehaviourTree::Testing
