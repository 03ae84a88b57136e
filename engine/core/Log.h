#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Receives every log entry. Sinks are called under the log's lock, from whichever thread logged.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The engine's log. Writes to standard error unless the console is turned off, and to every sink.
class Log {
  public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    static void SetConsoleEnabled(bool enabled);
    // Entries below this level are not written to the console; sinks still get them.
    static void SetConsoleLevel(LogLevel level);
};

}  // namespace engine
