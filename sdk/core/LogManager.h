#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "sdk/core/CompositeFormat.h"

namespace engine {
class Object;
}

namespace MorvaneSdk::Core {

// Anything that can be logged as a message rather than taken for a context.
template <class T>
concept LogMessage = !std::is_convertible_v<const T&, const engine::Object*>;

// Debug-only logging and assertions.
//
// Call them through the macros at the end of this file, never directly: LOG_MANAGER_LOG(...),
// LOG_MANAGER_LOG_WARNING(...) and LOG_MANAGER_WARNING(...) do their work only where the translation
// unit is compiled with DEBUG defined, LOG_MANAGER_ASSERT(...) only with ASSERT defined. Without the
// symbol a call does nothing and its arguments are not evaluated; they are still compiled, so that
// code logging only in debug builds cannot rot in the others. The arguments are those of the
// functions below. A direct call to a function always runs.
//
// A context (an engine object; a scene object or a component) names its scene object in the entry.
class LogManager {
  public:
    // Receives the assertion's message (empty for a bare Assert(condition)). It may return, and the
    // program goes on, or throw (tests turn assertions into failures that way). The default handler
    // aborts. The failure is logged as an error before the handler runs.
    using AssertHandler = std::function<void(const std::string& message)>;

    template <class T>
    static void Log(const T& message) {
        Info(CompositeFormat::Text(message));
    }
    template <class First, class... Rest>
    static void Log(std::string_view format, const First& first, const Rest&... rest) {
        Info(CompositeFormat::Apply(format, first, rest...));
    }

    template <class T>
    static void LogWarning(const T& message) {
        Warn(CompositeFormat::Text(message), nullptr);
    }
    template <class... Args>
    static void LogWarning(const engine::Object* context, std::string_view format, const Args&... args) {
        Warn(CompositeFormat::Apply(format, args...), context);
    }

    // Warnings when the condition is false.
    template <LogMessage T>
    static void Warning(bool condition, const T& message, const engine::Object* context = nullptr) {
        if (!condition)
            Warn(CompositeFormat::Text(message), context);
    }
    template <class... Args>
    static void Warning(bool condition, const engine::Object* context, std::string_view format,
                        const Args&... args) {
        if (!condition)
            Warn(CompositeFormat::Apply(format, args...), context);
    }

    // Assertion failures when the condition is false.
    static void Assert(bool condition);
    static void Assert(bool condition, std::string_view message);
    template <class First, class... Rest>
    static void Assert(bool condition, std::string_view format, const First& first, const Rest&... rest) {
        if (!condition)
            Fail(CompositeFormat::Apply(format, first, rest...));
    }

    // Installs a handler (an empty one restores the default) and returns the one it replaces.
    static AssertHandler SetAssertHandler(AssertHandler handler);

  private:
    static void Info(const std::string& text);
    static void Warn(const std::string& text, const engine::Object* context);
    static void Fail(const std::string& message);
};

}  // namespace MorvaneSdk::Core

#define MORVANE_LOG_MANAGER_CALL(operation, ...)                \
    do {                                                        \
        ::MorvaneSdk::Core::LogManager::operation(__VA_ARGS__); \
    } while (false)
// Compiled, never run: the arguments are checked but not evaluated.
#define MORVANE_LOG_MANAGER_SKIP(operation, ...)                    \
    do {                                                            \
        if (false)                                                  \
            ::MorvaneSdk::Core::LogManager::operation(__VA_ARGS__); \
    } while (false)

#if defined(DEBUG)
#define LOG_MANAGER_LOG(...) MORVANE_LOG_MANAGER_CALL(Log, __VA_ARGS__)
#define LOG_MANAGER_LOG_WARNING(...) MORVANE_LOG_MANAGER_CALL(LogWarning, __VA_ARGS__)
#define LOG_MANAGER_WARNING(...) MORVANE_LOG_MANAGER_CALL(Warning, __VA_ARGS__)
#else
#define LOG_MANAGER_LOG(...) MORVANE_LOG_MANAGER_SKIP(Log, __VA_ARGS__)
#define LOG_MANAGER_LOG_WARNING(...) MORVANE_LOG_MANAGER_SKIP(LogWarning, __VA_ARGS__)
#define LOG_MANAGER_WARNING(...) MORVANE_LOG_MANAGER_SKIP(Warning, __VA_ARGS__)
#endif

#if defined(ASSERT)
#define LOG_MANAGER_ASSERT(...) MORVANE_LOG_MANAGER_CALL(Assert, __VA_ARGS__)
#else
#define LOG_MANAGER_ASSERT(...) MORVANE_LOG_MANAGER_SKIP(Assert, __VA_ARGS__)
#endif
