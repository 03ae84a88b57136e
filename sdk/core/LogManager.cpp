/*
 * Passes the toolkit's messages, warnings and failed assertions to the engine log. The Assert
 * overloads end in Fail, which logs the error and then calls the current handler. That handler is
 * a single value shared by the whole program, held in Handler() and replaced through
 * SetAssertHandler.
 */
#include "sdk/core/LogManager.h"

#include <cstdlib>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace MorvaneSdk::Core {
namespace {

void AbortOnAssert(const std::string& /*message*/) {
    std::abort();
}

// A function-local static is built on first use, so an assertion raised while other globals are
// being initialised still finds a handler.
LogManager::AssertHandler& Handler() {
    static LogManager::AssertHandler handler = AbortOnAssert;
    return handler;
}

std::string ContextSuffix(const engine::Object* context) {
    if (!context)
        return {};
    if (const auto* object = dynamic_cast<const engine::SceneObject*>(context))
        return " (context: '" + object->Name() + "')";
    // A component is reported under its owner's name.
    if (const auto* component = dynamic_cast<const engine::Component*>(context))
        return " (context: '" + component->Owner().Name() + "')";
    return " (context: unnamed object)";
}

}  // namespace

void LogManager::Assert(bool condition) {
    if (!condition)
        Fail({});
}

void LogManager::Assert(bool condition, std::string_view message) {
    if (!condition)
        Fail(std::string(message));
}

LogManager::AssertHandler LogManager::SetAssertHandler(AssertHandler handler) {
    // An empty std::function would throw when called, so the aborting default takes its place. The
    // caller can pass the returned handler back in to restore it.
    return std::exchange(Handler(), handler ? std::move(handler) : AssertHandler(AbortOnAssert));
}

void LogManager::Info(const std::string& text) {
    engine::Log::Info(text);
}

void LogManager::Warn(const std::string& text, const engine::Object* context) {
    engine::Log::Warning(text + ContextSuffix(context));
}

void LogManager::Fail(const std::string& message) {
    engine::Log::Error(message.empty() ? std::string("Assertion failed") : "Assertion failed: " + message);
    // A copy: the handler may install another handler while it runs.
    AssertHandler handler = Handler();
    handler(message);
}

}  // namespace MorvaneSdk::Core
