#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/EventLogFile.h"

namespace engine {

// The analytics SDK, reached as world.Service<AnalyticsService>(). Sending is fire-and-forget, as
// on a phone; the offline stand-in keeps every event in order (Events()) and, once given a file,
// appends each as a line of JSON so that a designer can read a session's funnel:
//   {"time":"…","frame":812,"event":"win_level_3","parameters":{"value":0.0012,"currency":"USD"}}
class AnalyticsService : public WorldService {
  public:
    using Value = std::variant<std::string, double>;
    using Parameters = std::vector<std::pair<std::string, Value>>;
    struct Event {
        std::string name;
        Parameters parameters;
    };

    explicit AnalyticsService(World& world) : _world(world) {}

    void LogEvent(const std::string& name, Parameters parameters = {});

    bool WriteTo(const std::filesystem::path& file) { return _file.Open(file); }
    const std::vector<Event>& Events() const { return _events; }
    void ClearEvents() { _events.clear(); }

  private:
    World& _world;
    EventLogFile _file;
    std::vector<Event> _events;
};

}  // namespace engine
