#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Keeps every entry logged while it exists; tests read it to check what was reported.
class MemoryLogSink : public LogSink {
  public:
    MemoryLogSink() { Log::AddSink(this); }
    ~MemoryLogSink() override { Log::RemoveSink(this); }

    void Write(const LogEntry& entry) override {
        std::lock_guard lock(_mutex);
        _entries.push_back(entry);
    }

    std::vector<LogEntry> Entries() const {
        std::lock_guard lock(_mutex);
        return _entries;
    }

    // True when an entry of this level contains the text.
    bool Contains(LogLevel level, std::string_view text) const {
        std::lock_guard lock(_mutex);
        for (const LogEntry& e : _entries)
            if (e.level == level && e.message.find(text) != std::string::npos)
                return true;
        return false;
    }

    size_t Count(LogLevel level) const {
        std::lock_guard lock(_mutex);
        size_t n = 0;
        for (const LogEntry& e : _entries)
            n += e.level == level;
        return n;
    }

    void Clear() {
        std::lock_guard lock(_mutex);
        _entries.clear();
    }

  private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

}  // namespace engine
