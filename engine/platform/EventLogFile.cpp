/*
 * Writes events as JSON, one object to a line, to a file opened for appending. Append builds a new
 * object with the stamps in front and drops the line when no file is open.
 */
#include "engine/platform/EventLogFile.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

std::string UtcTimeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The milliseconds within the second: 1700000000045 gives 45, which the padding below prints
    // as "045".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::ostringstream text;
    text << std::put_time(&utc, "%Y-%m-%dT%H:%M:%S") << '.' << std::setw(3) << std::setfill('0') << millis
         << 'Z';
    return text.str();
}

bool EventLogFile::Open(const std::filesystem::path& file) {
    Close();
    _out.open(file, std::ios::app);
    if (!_out.is_open())
        Log::Warning("cannot open the event file " + file.string() + "; its events are not written");
    return _out.is_open();
}

void EventLogFile::Close() {
    if (_out.is_open())
        _out.close();
}

void EventLogFile::Append(uint64_t frame, nlohmann::ordered_json line) {
    if (!_out.is_open())
        return;
    // The ordered type keeps insertion order, so the stamps lead the line. A "time" or "frame" key
    // in the event itself would replace the stamp's value.
    nlohmann::ordered_json stamped = {{"time", UtcTimeStamp()}, {"frame", frame}};
    for (auto& [key, value] : line.items())
        stamped[key] = std::move(value);
    // Invalid UTF-8 is replaced where dump would otherwise throw, and an indent of -1 keeps the
    // object on one line.
    _out << stamped.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    _out.flush();
}

}  // namespace engine
