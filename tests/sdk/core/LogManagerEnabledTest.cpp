// Built with DEBUG and ASSERT defined: every LogManager macro runs.
#if !defined(DEBUG) || !defined(ASSERT)
#error "this test must be compiled with DEBUG and ASSERT defined"
#endif

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/World.h"
#include "sdk/core/LogManager.h"

namespace {

using engine::LogLevel;
using MorvaneSdk::Core::LogManager;

// A type of its own lets the catch below accept only what the handler threw, not some other
// runtime_error.
class AssertionRaised : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An empty component, used to show that a component works as log context and is reported by its
// owner's name, here 'Fan'.
class Marker : public engine::Component {};

class LogManagerEnabledTest : public ::testing::Test {
  protected:
    // Swaps the assert handler for one that throws, so a failed assert returns control to the test
    // instead of ending the process. TearDown restores the handler and turns the console back on,
    // since both settings outlive the fixture.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        _previous =
            LogManager::SetAssertHandler([](const std::string& message) { throw AssertionRaised(message); });
    }
    void TearDown() override {
        LogManager::SetAssertHandler(_previous);
        engine::Log::SetConsoleEnabled(true);
    }

    std::vector<engine::LogEntry> Entries() const { return _log.Entries(); }

    // GoogleTest builds a new fixture for each test, so each one starts with an empty sink.
    engine::MemoryLogSink _log;
    LogManager::AssertHandler _previous;
};

TEST_F(LogManagerEnabledTest, LogsAtTheirLevelsWithFormatting) {
    engine::World world;
    engine::SceneObject& bottle = world.CreateObject("Bottle");
    Marker& marker = world.CreateObject("Fan").AddComponent<Marker>();

    LOG_MANAGER_LOG(42);
    LOG_MANAGER_LOG("no {0} formatting of a lone message");
    LOG_MANAGER_LOG("{0} of {1}", 3, 10);
    LOG_MANAGER_LOG_WARNING(std::string("careful"));
    LOG_MANAGER_LOG_WARNING(&bottle, "jump {0}", 2);
    LOG_MANAGER_LOG_WARNING(nullptr, "no context");
    LOG_MANAGER_WARNING(false, "plain");
    LOG_MANAGER_WARNING(false, "with context", &marker);
    LOG_MANAGER_WARNING(false, &bottle, "{1}{0}", "b", "a");

    // With "{1}{0}" and the arguments "b", "a", the text is "ab", and the context's name is added
    // after formatting. A null context adds no suffix. A lone message keeps its "{0}" because only
    // calls with further arguments are formatted.
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Info, "42"},
        {LogLevel::Info, "no {0} formatting of a lone message"},
        {LogLevel::Info, "3 of 10"},
        {LogLevel::Warning, "careful"},
        {LogLevel::Warning, "jump 2 (context: 'Bottle')"},
        {LogLevel::Warning, "no context"},
        {LogLevel::Warning, "plain"},
        {LogLevel::Warning, "with context (context: 'Fan')"},
        {LogLevel::Warning, "ab (context: 'Bottle')"},
    };
    std::vector<engine::LogEntry> entries = Entries();
    // Stops here on a mismatch, because the loop indexes both lists by the expected size.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].level, expected[i].first) << i;
        EXPECT_EQ(entries[i].message, expected[i].second) << i;
    }
}

TEST_F(LogManagerEnabledTest, WarningWithATrueConditionLogsNothing) {
    engine::World world;
    engine::SceneObject& bottle = world.CreateObject("Bottle");
    LOG_MANAGER_WARNING(true, "plain");
    LOG_MANAGER_WARNING(true, "with context", &bottle);
    LOG_MANAGER_WARNING(true, &bottle, "{0}", 1);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(LogManagerEnabledTest, AssertRaisesOnlyWhenFalse) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so each form of the macro
        // can be called with both true and false.
        void (*call)(bool);
        std::string message;
    };
    const std::vector<Case> cases = {
        {"bare", [](bool c) { LOG_MANAGER_ASSERT(c); }, ""},
        {"message", [](bool c) { LOG_MANAGER_ASSERT(c, "{0} stays"); }, "{0} stays"},
        {"format", [](bool c) { LOG_MANAGER_ASSERT(c, "{0}/{1}", 1, 2); }, "1/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(c.call(true));
        try {
            c.call(false);
            ADD_FAILURE() << "no assertion failure raised";
        } catch (const AssertionRaised& raised) {
            // The handler gets the bare message, while the log entry checked below carries the
            // "Assertion failed" prefix. With an empty message the colon is dropped as well.
            EXPECT_EQ(raised.what(), c.message);
        }
        std::string logged = c.message.empty() ? "Assertion failed" : "Assertion failed: " + c.message;
        ASSERT_FALSE(Entries().empty());
        EXPECT_EQ(Entries().back().level, LogLevel::Error);
        EXPECT_EQ(Entries().back().message, logged);
    }
}

// All conditions hold, so nothing fails and four macros give exactly four increments; a macro that
// expanded its argument twice would push the count higher.
TEST_F(LogManagerEnabledTest, ArgumentsAreEvaluatedOnce) {
    int evaluated = 0;
    LOG_MANAGER_LOG(++evaluated);
    LOG_MANAGER_LOG_WARNING(nullptr, "{0}", ++evaluated);
    LOG_MANAGER_WARNING(++evaluated > 0, "x");
    LOG_MANAGER_ASSERT(++evaluated > 0);
    EXPECT_EQ(evaluated, 4);
}

// A plain TEST rather than TEST_F, because the fixture would install its throwing handler and hide
// the default abort.
TEST(LogManagerDefaultHandlerDeathTest, AFailedAssertAbortsByDefault) {
    // The threadsafe style runs the test again in a fresh child process instead of continuing from
    // a fork. The pattern is matched against what that child writes to stderr.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(LOG_MANAGER_ASSERT(false, "boom {0}", 7), "Assertion failed: boom 7");
}

}  // namespace
