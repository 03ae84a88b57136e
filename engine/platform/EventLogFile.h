#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Now, in UTC, as ISO 8601 with milliseconds: "2026-12-26T01:50:12.345Z".
std::string UtcTimeStamp();

// A JSON-lines file: one object a line, each stamped with the wall-clock time ("time", UTC, ISO
// 8601 with milliseconds) and the world's frame ("frame"), appended and flushed at once so that a
// session cut short keeps every line written before. Not open: lines are dropped.
class EventLogFile {
  public:
    // Appends to the file, creating it; false (and a warning) when it cannot be opened.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return _out.is_open(); }

    void Append(uint64_t frame, nlohmann::ordered_json line);

  private:
    std::ofstream _out;
};

}  // namespace engine
