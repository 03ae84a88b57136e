// Compiled as any source of the project is, with nothing defined by hand: the build type alone
// decides whether LogManager's helpers are there.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/MemoryLogSink.h"
#include "sdk/core/LogManager.h"

namespace {

using MorvaneSdk::Core::LogManager;

TEST(LogManagerBuildTest, TheHelpersAreThereInADebugBuildAndGoneInARelease) {
    int evaluated = 0;
    bool raised = false;
    LogManager::AssertHandler previous =
        LogManager::SetAssertHandler([&raised](const std::string&) { raised = true; });
    engine::MemoryLogSink log;

    LOG_MANAGER_LOG("logged {0}", ++evaluated);
    LOG_MANAGER_WARNING(++evaluated < 0, "warned");
    LOG_MANAGER_ASSERT(++evaluated < 0);

#if UPRIGHT_DEBUG_BUILD
    EXPECT_EQ(evaluated, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "logged 1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "warned"));
    EXPECT_TRUE(raised);
#else
    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(raised);
#endif
    LogManager::SetAssertHandler(previous);
}

}  // namespace
