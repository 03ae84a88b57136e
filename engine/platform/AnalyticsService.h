#pragma once

#include <string>
#include <vector>

namespace engine {

// The offline stand-in for the analytics and attribution services: events are kept in order so that
// tests (and a developer reading the log) can see what the game reported.
class AnalyticsService {
  public:
    enum class Channel { Analytics, Attribution };
    struct Event {
        Channel channel;
        std::string name;
    };

    static void LogEvent(Channel channel, std::string name);
    static const std::vector<Event>& Events();
    static void Clear();
};

}  // namespace engine
