/*
 * Turns an event into a JSON line for the log file and keeps it in memory too.
 */
#include "engine/platform/AnalyticsService.h"

namespace engine {

void AnalyticsService::LogEvent(const std::string& name, Parameters parameters) {
    nlohmann::ordered_json line = {{"event", name}};
    if (!parameters.empty()) {
        nlohmann::ordered_json values = nlohmann::ordered_json::object();
        for (const auto& [key, value] : parameters)
            std::visit([&values, &key](const auto& v) { values[key] = v; }, value);
        line["parameters"] = std::move(values);
    }
    // The line holds copies, so the parameters can still be moved into _events afterwards.
    _file.Append(_world.GetTime().FrameCount(), std::move(line));
    _events.push_back({name, std::move(parameters)});
}

}  // namespace engine
