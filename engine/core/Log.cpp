/*
 * Sends a message to standard error, if the console is on and the level is high enough, and then
 * to the registered sinks in the order they were added. The settings and the sink list live in one
 * shared LogState guarded by its mutex. That mutex is not recursive and is held while sinks run,
 * so a sink must not call Log from its Write.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/OneLine.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
};

LogState& State() {
    // Built on first use, so logging already works during static initialization.
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    LogEntry entry{level, std::string(message)};
    // Relies on LogLevel listing its values from least to most severe.
    if (state.console && level >= state.consoleLevel) {
        // Messages quote names from files: one entry stays one line of the console.
        std::fprintf(stderr, "[%s] %s\n", ToString(level), OneLine(entry.message).c_str());
    }
    for (LogSink* sink : state.sinks)
        sink->Write(entry);
}

void Log::AddSink(LogSink* sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Removes every entry of this pointer. Taking the lock waits for a running Write, so the sink
    // may be destroyed after this returns.
    std::erase(state.sinks, sink);
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

}  // namespace engine
