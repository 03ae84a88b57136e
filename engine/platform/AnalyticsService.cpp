#include "engine/platform/AnalyticsService.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<AnalyticsService::Event>& Store() {
    static std::vector<AnalyticsService::Event> events;
    return events;
}
}  // namespace

void AnalyticsService::LogEvent(Channel channel, std::string name) {
    Log::Info(std::string(channel == Channel::Analytics ? "analytics: " : "attribution: ") + name);
    Store().push_back({channel, std::move(name)});
}

const std::vector<AnalyticsService::Event>& AnalyticsService::Events() {
    return Store();
}

void AnalyticsService::Clear() {
    Store().clear();
}

}  // namespace engine
