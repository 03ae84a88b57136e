// Built without DEBUG and ASSERT: every LogManager macro vanishes, its arguments unevaluated.
#undef DEBUG
#undef ASSERT

#include <gtest/gtest.h>

#include <string>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/World.h"
#include "sdk/core/LogManager.h"

namespace {

using MorvaneSdk::Core::LogManager;

TEST(LogManagerDisabledTest, CallsVanishWithTheirArguments) {
    int evaluated = 0;
    bool raised = false;
    // The handler only records the call, so an assert that did run would show up as a failed
    // expectation. The old handler must be put back at the end, because this one refers to a local
    // variable.
    LogManager::AssertHandler previous =
        LogManager::SetAssertHandler([&raised](const std::string&) { raised = true; });
    engine::MemoryLogSink log;
    engine::World world;
    engine::SceneObject& bottle = world.CreateObject("Bottle");

    LOG_MANAGER_LOG(++evaluated);
    LOG_MANAGER_LOG("{0}", ++evaluated);
    LOG_MANAGER_LOG_WARNING(++evaluated);
    LOG_MANAGER_LOG_WARNING(&bottle, "{0}", ++evaluated);
    LOG_MANAGER_WARNING(++evaluated < 0, "x");
    // The comma expression raises the counter before yielding the context pointer, so an evaluated
    // context argument would be noticed too.
    LOG_MANAGER_WARNING(false, "x", (++evaluated, &bottle));
    LOG_MANAGER_WARNING(false, &bottle, "{0}", ++evaluated);
    LOG_MANAGER_ASSERT(++evaluated < 0);
    LOG_MANAGER_ASSERT(false, std::to_string(++evaluated));
    LOG_MANAGER_ASSERT(false, "{0}", ++evaluated);

    EXPECT_EQ(evaluated, 0);
    EXPECT_FALSE(raised);
    EXPECT_TRUE(log.Entries().empty());
    LogManager::SetAssertHandler(previous);
}

}  // namespace
