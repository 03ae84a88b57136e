#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <variant>

#include "engine/core/World.h"
#include "engine/platform/StandInAnswer.h"

namespace engine {

class MainThreadQueue;

// What a remote-configuration source answered: values by key, or why there are none.
struct RemoteConfigAnswer {
    using Value = std::variant<int64_t, bool>;
    bool ok = false;
    std::map<std::string, Value> values;
    std::string reason;

    static RemoteConfigAnswer Values(std::map<std::string, Value> values) {
        return {true, std::move(values), {}};
    }
    static RemoteConfigAnswer Refused(std::string reason) { return {false, {}, std::move(reason)}; }
};

// The remote-configuration SDK, reached as world.Service<RemoteConfigService>(): defaults, a fetch
// from the source, activation of the fetched values, and reads by key.
//
// The source is a function run on a worker thread (an HTTP request, see HttpConfigSource); its
// answer, like every answer here, is delivered on the main thread at the start of a frame. Without a
// source the dependency check answers "unavailable" at once. A fetched value whose type differs from
// its default's refuses the whole answer, so a half-good answer never mixes with stored values; a
// refused or failed fetch is logged with its reason and leaves the active values as they were.
class RemoteConfigService : public WorldService {
  public:
    using Value = RemoteConfigAnswer::Value;
    using Source = std::function<RemoteConfigAnswer()>;
    static constexpr int kDependenciesAvailable = 0;
    static constexpr int kDependenciesUnavailable = 1;
    enum class FetchStatus { Success = 0, Failure = 1, Pending = 2 };
    struct FetchInfo {
        FetchStatus lastFetchStatus = FetchStatus::Pending;
        std::string lastFetchTime;  // UtcTimeStamp(); empty before the first successful fetch
    };

    explicit RemoteConfigService(World& world);
    ~RemoteConfigService() override;

    void SetSource(Source source) { _source = std::move(source); }
    bool HasSource() const { return static_cast<bool>(_source); }
    // How the dependency check answers when there is a source (a test can make it never answer).
    void SetDependencyAnswer(StandInAnswer answer) { _dependencyAnswer = std::move(answer); }
    // A run on the fixed clock waits, before each frame's answers, for a fetch the worker is still
    // on: its answer comes on the frame after the fetch began however long the source took, so the
    // boot's time-out on game time never outruns a loaded machine. A run on real time (a player's
    // window) never waits: the loading screen keeps moving while the source answers.
    void SetWaitForFetches(bool wait) { _waitForFetches = wait; }

    void CheckAndFixDependencies(std::function<void(int status)> done);
    void SetDefaults(std::map<std::string, Value> defaults, std::function<void()> done);
    // done(completed): completed is false only when the fetch could not be started (one is running).
    void Fetch(double cacheExpirationSeconds, std::function<void(bool completed)> done);
    const FetchInfo& Info() const { return _info; }
    void Activate(std::function<void(bool activated)> done);

    // The active value, else the default; 0 or false for a key neither holds.
    int64_t GetLong(const std::string& key) const;
    bool GetBool(const std::string& key) const;

  private:
    const Value* Find(const std::string& key) const;
    void Finish(RemoteConfigAnswer answer, const std::function<void(bool)>& done);
    std::string TypeProblem(const RemoteConfigAnswer& answer) const;

    MainThreadQueue& _queue;
    Source _source;
    StandInAnswer _dependencyAnswer;
    std::map<std::string, Value> _defaults;
    std::map<std::string, Value> _fetched;
    std::map<std::string, Value> _active;
    FetchInfo _info;
    std::thread _worker;
    bool _fetching = false;
    bool _waitForFetches = false;
    size_t _settle = 0;
};

}  // namespace engine
