/*
 * Checks the node kinds one at a time, ticked by hand with no tree or runner around them. Children
 * are scripted probes that share one journal, so a test sees not just the result of a tick but
 * which children it started, ticked, stopped or aborted, and in what order. Clearing the journal
 * between ticks lets a test look at one tick alone. Nodes that depend on time follow the world's
 * clock, which moves only when a test advances it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "sdk/behaviour_tree/Blackboard.h"
#include "sdk/behaviour_tree/Breakpoint.h"
#include "sdk/behaviour_tree/Failure.h"
#include "sdk/behaviour_tree/InterruptSelector.h"
#include "sdk/behaviour_tree/Inverter.h"
#include "sdk/behaviour_tree/Log.h"
#include "sdk/behaviour_tree/Parallel.h"
#include "sdk/behaviour_tree/RandomFailure.h"
#include "sdk/behaviour_tree/RandomPosition.h"
#include "sdk/behaviour_tree/RandomSelector.h"
#include "sdk/behaviour_tree/Repeat.h"
#include "sdk/behaviour_tree/Selector.h"
#include "sdk/behaviour_tree/Sequencer.h"
#include "sdk/behaviour_tree/Succeed.h"
#include "sdk/behaviour_tree/Timeout.h"
#include "sdk/behaviour_tree/Wait.h"
#include "tests/sdk/behaviour_tree/ProbeNode.h"

namespace MorvaneSdk::GameTool::BehaviourTree::Testing {
namespace {

using testing::ElementsAre;
using State = Node::State;

class NodesTest : public ::testing::Test {
  protected:
    // Each probe sits behind a unique_ptr, so the reference returned here and the pointers stored
    // as children stay valid when the vector grows. The fixture owns the probes; the nodes under
    // test only point to them.
    ProbeNode& Probe(std::string label, std::vector<State> script) {
        probes.push_back(std::make_unique<ProbeNode>(std::move(label), &journal, std::move(script)));
        return *probes.back();
    }
    // One step of any length instead of a row of frames, so a test can land exactly on a time
    // limit.
    void Advance(double seconds) { world.Step(seconds); }

    engine::World world;
    // The probes hold a pointer to this, so it is declared before them and destroyed after them.
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<ProbeNode>> probes;
};

TEST_F(NodesTest, SelectorHandsAFailureOnWithinTheTickAndResumesARunningChild) {
    Selector selector;
    selector.children = {&Probe("a", {State::Failure}), &Probe("b", {State::Running, State::Success})};
    EXPECT_EQ(selector.Update(), State::Running);
    EXPECT_THAT(journal, ElementsAre("a:start", "a:update", "a:stop", "b:start", "b:update"));
    journal.clear();
    EXPECT_EQ(selector.Update(), State::Success);
    EXPECT_THAT(journal, ElementsAre("b:update", "b:stop")) << "the failed child is not ticked again";

    Selector fallback;
    fallback.children = {&Probe("c", {State::Failure}), &Probe("d", {State::Success})};
    EXPECT_EQ(fallback.Update(), State::Success) << "a failure then a success, in one tick";
    Selector hopeless;
    hopeless.children = {&Probe("e", {State::Failure}), &Probe("f", {State::Failure})};
    EXPECT_EQ(hopeless.Update(), State::Failure);
}

TEST_F(NodesTest, SequencerResumesAtTheRunningChildAndStopsAtAFailure) {
    Sequencer sequencer;
    sequencer.children = {&Probe("a", {State::Success}), &Probe("b", {State::Running, State::Success}),
                          &Probe("c", {State::Failure})};
    EXPECT_EQ(sequencer.Update(), State::Running);
    journal.clear();
    // The second answer of b is Success, so c starts within the same call and its failure ends the
    // sequence.
    EXPECT_EQ(sequencer.Update(), State::Failure);
    EXPECT_THAT(journal, ElementsAre("b:update", "b:stop", "c:start", "c:update", "c:stop"));
    journal.clear();
    // Scripts that have run out repeat their last answer: a and b succeed at once, c fails, and
    // the whole sequence runs through in one tick.
    EXPECT_EQ(sequencer.Update(), State::Failure);
    EXPECT_EQ(journal.front(), "a:start") << "a restarted sequencer begins at its first child";

    Sequencer all;
    all.children = {&Probe("d", {State::Success}), &Probe("e", {State::Success})};
    EXPECT_EQ(all.Update(), State::Success);
}

TEST_F(NodesTest, InterruptSelectorAbortsTheLowerChildWhenAHigherOneStartsRunning) {
    InterruptSelector selector;
    // On the first tick a (0) and b (1) fail, which leaves c (2) running. On the second tick a
    // answers Running.
    ProbeNode& first = Probe("a", {State::Failure, State::Running});
    ProbeNode& second = Probe("b", {State::Failure});
    ProbeNode& third = Probe("c", {State::Running});
    selector.children = {&first, &second, &third};
    EXPECT_EQ(selector.Update(), State::Running);
    EXPECT_EQ(selector.current, 2);
    journal.clear();

    // The selector asks its children from index 0 again on each tick. Now a runs, so b is not
    // asked at all and c, the child that ran before, is aborted.
    EXPECT_EQ(selector.Update(), State::Running);
    EXPECT_THAT(journal, ElementsAre("a:start", "a:update", "c:stop")) << "c is aborted in the same tick";
    EXPECT_EQ(selector.current, 0);
    EXPECT_FALSE(third.started);
    EXPECT_EQ(third.state, State::Running);
}

TEST_F(NodesTest, ParallelAbortsEveryRunningChildOnAFailureTheFailedOneIncluded) {
    Parallel parallel;
    ProbeNode& a = Probe("a", {State::Running});
    ProbeNode& b = Probe("b", {State::Failure});
    parallel.children = {&a, &b};
    EXPECT_EQ(parallel.Update(), State::Failure);
    // The first b:stop comes from b finishing on its own, the second from the abort, which goes
    // through the children in order.
    EXPECT_THAT(journal,
                ElementsAre("a:start", "a:update", "b:start", "b:update", "b:stop", "a:stop", "b:stop"));
    EXPECT_FALSE(a.started);
    EXPECT_EQ(b.state, State::Running) << "the failure was not recorded, so b was aborted too";
}

TEST_F(NodesTest, ParallelTicksOnlyUnfinishedChildrenAndSucceedsWhenNoneRuns) {
    Parallel empty;
    // Success means that no child is left running, so a parallel without children finishes at
    // once.
    EXPECT_EQ(empty.Update(), State::Success);

    Parallel parallel;
    parallel.children = {&Probe("a", {State::Success}), &Probe("b", {State::Running, State::Success})};
    EXPECT_EQ(parallel.Update(), State::Running);
    journal.clear();
    // The Success of a was kept from the first tick, so a counts as done without being ticked
    // again.
    EXPECT_EQ(parallel.Update(), State::Success);
    EXPECT_THAT(journal, ElementsAre("b:update", "b:stop"));
}

TEST_F(NodesTest, RandomSelectorKeepsTheChildItDrewUntilItFinishes) {
    engine::Random::Seed(11);
    // Draws ahead what the selector will draw. The same seed gives the same numbers again, so
    // nothing else may draw between the second Seed and the first Update.
    const int expected = engine::Random::Range(0, 3);
    engine::Random::Seed(11);
    RandomSelector selector;
    selector.children = {&Probe("0", {State::Running, State::Failure}),
                         &Probe("1", {State::Running, State::Failure}),
                         &Probe("2", {State::Running, State::Failure})};
    EXPECT_EQ(selector.Update(), State::Running);
    EXPECT_EQ(selector.current, expected);
    // Unlike a Selector, this one does not try another child after a failure: the drawn child's
    // result is passed up.
    EXPECT_EQ(selector.Update(), State::Failure);
    const std::string label = std::to_string(expected);
    EXPECT_THAT(journal,
                ElementsAre(label + ":start", label + ":update", label + ":update", label + ":stop"));
}

TEST_F(NodesTest, DecoratorsMapTheirChildsResult) {
    struct Case {
        const char* kind;
        // A factory and not an instance, since each row needs a decorator that has not been ticked
        // yet.
        std::function<std::unique_ptr<DecoratorNode>()> make;
        State onRunning, onFailure, onSuccess;
    };
    // A set flag turns that result into Running, a clear one passes it up: with (true, false)
    // Success becomes Running and Failure stays Failure. The flags are given success first, while
    // the columns of the table put failure first.
    auto repeatWith = [](bool onSuccess, bool onFailure) {
        auto repeat = std::make_unique<Repeat>();
        repeat->restartOnSuccess = onSuccess;
        repeat->restartOnFailure = onFailure;
        return repeat;
    };
    const std::vector<Case> cases = {
        {"Failure", [] { return std::make_unique<Failure>(); }, State::Running, State::Failure,
         State::Failure},
        {"Succeed", [] { return std::make_unique<Succeed>(); }, State::Running, State::Success,
         State::Success},
        {"Inverter", [] { return std::make_unique<Inverter>(); }, State::Running, State::Success,
         State::Failure},
        {"Repeat", [&] { return repeatWith(true, false); }, State::Running, State::Failure, State::Running},
        {"Repeat both", [&] { return repeatWith(true, true); }, State::Running, State::Running,
         State::Running},
        {"Repeat neither", [&] { return repeatWith(false, false); }, State::Running, State::Failure,
         State::Success},
    };
    for (const Case& c : cases) {
        const std::vector<std::pair<State, State>> rows = {
            {State::Running, c.onRunning}, {State::Failure, c.onFailure}, {State::Success, c.onSuccess}};
        for (auto [childState, expected] : rows) {
            std::unique_ptr<DecoratorNode> decorator = c.make();
            // A script of one state makes the child answer just the state of this row.
            decorator->child = &Probe("x", {childState});
            EXPECT_EQ(decorator->Update(), expected) << c.kind << " with child state " << int(childState);
        }
    }
}

TEST_F(NodesTest, RepeatRestartsItsChildOnTheTickAfterItFinished) {
    Repeat repeat;
    repeat.child = &Probe("a", {State::Success, State::Success, State::Failure});
    // Repeat reports Running between two runs and starts the child again only on the next tick, so
    // a child that finishes at once cannot loop inside one Update.
    EXPECT_EQ(repeat.Update(), State::Running);
    EXPECT_EQ(repeat.Update(), State::Running);
    EXPECT_EQ(repeat.Update(), State::Failure) << "the first failure passes up";
    EXPECT_THAT(journal, ElementsAre("a:start", "a:update", "a:stop", "a:start", "a:update", "a:stop",
                                     "a:start", "a:update", "a:stop"));
}

TEST_F(NodesTest, TimeoutFailsAfterItsDurationLeavingTheChildStarted) {
    Timeout timeout;
    // 0.5 and 0.25 are exact in binary, so the second tick falls on the limit itself and tells
    // "greater than" from "at least".
    timeout.duration = 0.5f;
    ProbeNode& child = Probe("a", {State::Running});
    timeout.child = &child;
    EXPECT_EQ(timeout.Update(), State::Running);
    Advance(0.5);
    EXPECT_EQ(timeout.Update(), State::Running) << "at exactly its duration it still runs";
    Advance(0.25);
    journal.clear();
    // 0.75 s have passed, and the time is checked before the child gets its tick.
    EXPECT_EQ(timeout.Update(), State::Failure);
    EXPECT_TRUE(journal.empty()) << "the child is neither ticked nor aborted";
    EXPECT_TRUE(child.started);
    // The timeout has taken a new start time; with the old one it would fail again at once.
    EXPECT_EQ(timeout.Update(), State::Running);
    EXPECT_THAT(journal, ElementsAre("a:update")) << "run again, the child goes on without a new start";
}

TEST_F(NodesTest, WaitRunsAtExactlyItsDurationAndSucceedsOnTheFirstTickAfter) {
    Wait wait;
    EXPECT_EQ(wait.duration, 1.0f);
    EXPECT_EQ(wait.Update(), State::Running);
    // Four steps of 0.25 add up to exactly 1.0, the default duration, and that still counts as
    // waiting.
    for (int i = 0; i < 4; ++i) {
        Advance(0.25);
        EXPECT_EQ(wait.Update(), State::Running) << "at " << 0.25 * (i + 1) << " s";
    }
    Advance(1.0 / 60);
    EXPECT_EQ(wait.Update(), State::Success);
}

TEST_F(NodesTest, RandomPositionDrawsInsideItsRectangleAndLeavesZAtZero) {
    Blackboard blackboard;
    RandomPosition node;
    // There is no tree to bind the node, so the blackboard is set by hand.
    node.blackboard = &blackboard;
    node.min = {2, -3};
    node.max = {4, -1};
    for (int i = 0; i < 100; ++i) {
        // Set to something other than 0 on each pass, so the 0 found afterwards must have been
        // written by the node.
        blackboard.moveToPosition.z = 7.0f;
        ASSERT_EQ(node.Update(), State::Success);
        const engine::Vec3 p = blackboard.moveToPosition;
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_TRUE(p.x >= 2 && p.x <= 4 && p.y >= -3 && p.y <= -1) << p.x << " " << p.y;
    }
}

TEST_F(NodesTest, RandomFailureFollowsItsChance) {
    RandomFailure node;
    int failures = 0;
    node.chanceOfFailure = 1.0f;
    for (int i = 0; i < 200; ++i)
        failures += node.Update() == State::Failure;
    EXPECT_EQ(failures, 0);
    node.chanceOfFailure = 0.0f;
    for (int i = 0; i < 200; ++i)
        failures += node.Update() == State::Failure;
    EXPECT_EQ(failures, 200);
    node.chanceOfFailure = 0.5f;
    failures = 0;
    for (int i = 0; i < 1000; ++i)
        failures += node.Update() == State::Failure;
    // For 1000 even draws the standard deviation is about 16, so a margin of 80 is five of them
    // and a miss by chance is very unlikely.
    EXPECT_NEAR(failures, 500, 80);
}

TEST_F(NodesTest, LogAndBreakpointWriteToTheLogAndSucceed) {
    // The sink has to exist before the nodes are ticked, or their lines would not be caught.
    engine::MemoryLogSink log;
    Log node;
    node.message = "bird landed";
    EXPECT_EQ(node.Update(), State::Success);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "bird landed"));
    Breakpoint breakpoint;
    EXPECT_EQ(breakpoint.Update(), State::Success);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Trigging Breakpoint"));
}

}  // namespace
}  // namespace MorvaneSdk::GameTool::BehaviourTree::Testing
