#include "engine/platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/StandInAnswer.h"

namespace {

using engine::MainThreadQueue;
using engine::StandInAnswer;

constexpr double kFrame = 1.0 / 60.0;

struct MainThreadQueueTest : ::testing::Test {
    // Must stay above the queue reference, which is initialised from it.
    engine::World world;
    MainThreadQueue& queue = world.Service<MainThreadQueue>();
    std::vector<std::string> ran;
};

TEST_F(MainThreadQueueTest, AnswersFromAWorkerThreadRunOnTheMainThreadAtTheNextFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] {
        queue.Post([&] {
            ranOn = std::this_thread::get_id();
            ran.push_back("first");
        });
        queue.Post([&] { ran.push_back("second"); });
    });
    // Joined before anything is checked, so both posts are known to be in the queue and the count
    // of 2 does not depend on timing.
    worker.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.PendingCount(), 2u);
    world.Step(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST_F(MainThreadQueueTest, AnAnswerPostedWhileDeliveringWaitsForTheNextFrame) {
    queue.Post([&] {
        ran.push_back("outer");
        // Posted while the queue is delivering, so it is held over; work that keeps posting more
        // cannot keep a single frame going without end.
        queue.Post([&] { ran.push_back("inner"); });
    });
    world.Step(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
    world.Step(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST(StandInAnswerTest, ComesAtOnceLaterNeverOrAsAFailure) {
    struct Case {
        StandInAnswer answer;
        int framesBeforeAnswer;  // -1: never
        std::string expected;
    };
    const std::vector<Case> cases = {
        {StandInAnswer::AtOnce(), 1, "success"},
        {StandInAnswer::Later(0.5), 31, "success"},  // 30 frames reach 0.5 s; the next frame delivers
        {StandInAnswer::Never(), -1, ""},
        {StandInAnswer::Failure("no fill"), 1, "failure: no fill"},
    };
    for (const Case& c : cases) {
        // Each row gets its own world, so no time or pending work carries over from the row
        // before.
        engine::World caseWorld;
        MainThreadQueue& caseQueue = caseWorld.Service<MainThreadQueue>();
        std::string outcome;
        engine::Deliver(
            caseQueue, c.answer, [&] { outcome = "success"; },
            [&](const std::string& reason) { outcome = "failure: " + reason; });
        int frames = 0;
        // An empty outcome means no answer yet. The limit of 120 frames, two seconds, is what ends
        // the row whose answer never comes.
        while (outcome.empty() && frames < 120) {
            caseWorld.Step(kFrame);
            ++frames;
        }
        EXPECT_EQ(outcome, c.expected) << "answer kind " << static_cast<int>(c.answer.kind);
        if (c.framesBeforeAnswer >= 0) {
            // A frame either way is allowed, because adding 1/60 repeatedly may reach 0.5 a frame
            // sooner or later than exact arithmetic.
            EXPECT_NEAR(frames, c.framesBeforeAnswer, 1) << "answer kind " << static_cast<int>(c.answer.kind);
        }
    }
}

TEST_F(MainThreadQueueTest, DelayedAnswersRunInTheOrderTheyAreDue) {
    queue.PostAfter(0.2, [&] { ran.push_back("late"); });
    queue.PostAfter(0.1, [&] { ran.push_back("early"); });
    // Posted with the later one first, so running in posting order would fail here.
    world.Step(0.3);  // one frame reaches both
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
}

}  // namespace
