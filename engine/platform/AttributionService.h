#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/EventLogFile.h"
#include "engine/platform/StandInAnswer.h"

namespace engine {

// Told by the attribution SDK when it has worked out where the player came from.
class ConversionListener {
  public:
    virtual ~ConversionListener() = default;
    virtual void OnConversionDataSuccess(const std::string& data) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& data) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

// The attribution SDK and its ad-revenue module, reached as world.Service<AttributionService>().
// The offline stand-in keeps every in-app event and revenue report in order and, once given a file,
// appends each as a line of JSON. The developer key and the application id are held for the SDK
// only: neither is logged nor written to the file (the log says how long the key is, to tell a
// placeholder from a real one).
//
// Once started with a listener, the stand-in answers the conversion-data request through the main
// thread queue as SetConversionAnswer says (at once by default, as an organic install).
class AttributionService : public WorldService {
  public:
    // Key-value pairs in the order they are given.
    using Values = std::vector<std::pair<std::string, std::string>>;
    struct Record {
        std::string kind;  // "event", "adRevenue" or "debug"
        std::string name;  // event name, monetisation network or debug tag
        Values values;
        int mediationNetwork = 0;
        double revenue = 0.0;
        std::string currency;
    };
    static constexpr const char* kOrganicConversion = R"({"af_status":"Organic","is_first_launch":"true"})";

    explicit AttributionService(World& world) : _world(world) {}

    void SetIsDebug(bool debug) { _debug = debug; }
    void InitSdk(const std::string& developerKey, const std::string& applicationId,
                 ConversionListener* listener);
    void StartSdk();
    void SendEvent(const std::string& name, const Values& values = {});
    void DebugLog(const std::string& tag, const std::string& text);
    // A callback's text as a key-value map: the members of a JSON object, strings as they are and
    // other values as JSON text; empty for anything else.
    static std::map<std::string, std::string> ParseCallbackString(const std::string& text);

    void StartAdRevenue() { _adRevenueStarted = true; }
    void SetAdRevenueDebug(bool debug) { _adRevenueDebug = debug; }
    void LogAdRevenue(const std::string& monetizationNetwork, int mediationNetwork, double revenue,
                      const std::string& currency, const Values& additionalParameters);

    void SetConversionAnswer(StandInAnswer answer) { _conversionAnswer = std::move(answer); }
    bool WriteTo(const std::filesystem::path& file) { return _file.Open(file); }

    bool IsInitialized() const { return _initialized; }
    bool IsStarted() const { return _started; }
    bool IsDebug() const { return _debug; }
    bool IsAdRevenueStarted() const { return _adRevenueStarted; }
    bool IsAdRevenueDebug() const { return _adRevenueDebug; }
    bool HasDeveloperKey() const { return !_developerKey.empty(); }
    const std::vector<Record>& Records() const { return _records; }
    void ClearRecords() { _records.clear(); }

  private:
    void Keep(Record record);

    World& _world;
    EventLogFile _file;
    std::string _developerKey;
    std::string _applicationId;
    ConversionListener* _listener = nullptr;
    StandInAnswer _conversionAnswer;
    bool _debug = false;
    bool _initialized = false;
    bool _started = false;
    bool _adRevenueStarted = false;
    bool _adRevenueDebug = false;
    std::vector<Record> _records;
};

}  // namespace engine
