/*
 * Keeps in-app events, revenue reports and debug texts as one sequence of records, each also
 * handed to the log file, and answers the conversion request. InitSdk has to come before StartSdk,
 * which asks for that answer only if a listener was given; records are kept whether or not the SDK
 * was started.
 */
#include "engine/platform/AttributionService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

void AttributionService::InitSdk(const std::string& developerKey, const std::string& applicationId,
                                 ConversionListener* listener) {
    _developerKey = developerKey;
    _applicationId = applicationId;
    _listener = listener;
    _initialized = true;
    Log::Info("attribution: initialised with a developer key of " + std::to_string(developerKey.size()) +
              " characters" + (listener ? ", listening for conversion data" : ""));
}

void AttributionService::StartSdk() {
    if (!_initialized) {
        Log::Warning("attribution: started before it was initialised; nothing is attributed");
        return;
    }
    _started = true;
    if (!_listener)
        return;
    // Copied so that the callbacks keep this listener even if InitSdk sets another meanwhile. It
    // is a raw pointer, so the listener must live until the answer has come.
    ConversionListener* listener = _listener;
    Deliver(
        _world.Service<MainThreadQueue>(), _conversionAnswer,
        [listener] { listener->OnConversionDataSuccess(kOrganicConversion); },
        [listener](const std::string& reason) { listener->OnConversionDataFail(reason); });
}

void AttributionService::SendEvent(const std::string& name, const Values& values) {
    Keep({"event", name, values, 0, 0.0, {}});
}

void AttributionService::DebugLog(const std::string& tag, const std::string& text) {
    if (_debug)
        Log::Info("attribution " + tag + ": " + text);
    // Kept even with debug off; the flag governs only the log.
    Keep({"debug", tag, {{"text", text}}, 0, 0.0, {}});
}

std::map<std::string, std::string> AttributionService::ParseCallbackString(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value, which is no object and so ends
    // in an empty map.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    std::map<std::string, std::string> values;
    if (!parsed.is_object())
        return values;
    // For example {"a":"x","n":5} gives a = x without quotes and n = 5 as text.
    for (const auto& [key, value] : parsed.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

void AttributionService::LogAdRevenue(const std::string& monetizationNetwork, int mediationNetwork,
                                      double revenue, const std::string& currency,
                                      const Values& additionalParameters) {
    // Only a warning: the report is kept all the same.
    if (!_adRevenueStarted)
        Log::Warning("attribution: ad revenue reported before its module was started");
    Keep({"adRevenue", monetizationNetwork, additionalParameters, mediationNetwork, revenue, currency});
}

void AttributionService::Keep(Record record) {
    nlohmann::ordered_json line = {{"kind", record.kind}, {"name", record.name}};
    if (record.kind == "adRevenue") {
        line["mediationNetwork"] = record.mediationNetwork;
        line["revenue"] = record.revenue;
        line["currency"] = record.currency;
    }
    if (!record.values.empty()) {
        nlohmann::ordered_json values = nlohmann::ordered_json::object();
        // A key given twice ends in the line with its last value, while the record keeps both
        // pairs.
        for (const auto& [key, value] : record.values)
            values[key] = value;
        line["values"] = std::move(values);
    }
    _file.Append(_world.GetTime().FrameCount(), std::move(line));
    _records.push_back(std::move(record));
}

}  // namespace engine
