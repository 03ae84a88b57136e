/*
 * Runs a remote-configuration fetch on a worker thread and takes its answer in on the main thread.
 * Values move through three maps: Finish puts an accepted answer in _fetched, Activate merges that
 * into _active, and reads look in _active before _defaults. The worker uses only its own copy of
 * the source and the queue, so the maps need no lock. Defaults take part in the type check only if
 * they are set before the answer reaches Finish.
 */
#include "engine/platform/RemoteConfigService.h"

#include "engine/core/Log.h"
#include "engine/platform/EventLogFile.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {
namespace {

const char* TypeName(const RemoteConfigAnswer::Value& value) {
    return std::holds_alternative<bool>(value) ? "a Boolean" : "an integer";
}

}  // namespace

// The queue is asked for first, so that it is torn down after this service has joined its worker.
RemoteConfigService::RemoteConfigService(World& world) : _queue(world.Service<MainThreadQueue>()) {
    // Once the worker is joined its answer is already posted, so it is in the queue when the
    // frame's answers run. The flag is read on each call, so it can change after construction.
    _settle = _queue.AddSettle([this] {
        if (_waitForFetches && _worker.joinable())
            _worker.join();
    });
}

RemoteConfigService::~RemoteConfigService() {
    // The settle callback holds `this`, so it is removed before the members it uses go away.
    _queue.RemoveSettle(_settle);
    // Destroying a joinable std::thread ends the program, and the worker still needs _queue for
    // its last step.
    if (_worker.joinable())
        _worker.join();
}

void RemoteConfigService::CheckAndFixDependencies(std::function<void(int status)> done) {
    if (!_source) {
        _queue.Post([done = std::move(done)] { done(kDependenciesUnavailable); });
        return;
    }
    // Each callback keeps its own copy of done, because Deliver runs at most one of them.
    Deliver(
        _queue, _dependencyAnswer, [done] { done(kDependenciesAvailable); },
        [done](const std::string&) { done(kDependenciesUnavailable); });
}

void RemoteConfigService::SetDefaults(std::map<std::string, Value> defaults, std::function<void()> done) {
    _defaults = std::move(defaults);
    _queue.Post(std::move(done));
}

void RemoteConfigService::Fetch(double /*cacheExpirationSeconds*/, std::function<void(bool completed)> done) {
    // Every fetch asks the source: there is no cache to expire.
    if (_fetching || !_source) {
        // Only this path gives false. A fetch that ran and failed gives true, with Failure as the
        // status in Info().
        _queue.Post([done = std::move(done)] { done(false); });
        return;
    }
    // Finish clears _fetching but leaves the finished thread joinable, and assigning over a
    // joinable std::thread ends the program. The wait is short: posting the answer was the
    // worker's last act.
    if (_worker.joinable())
        _worker.join();
    _fetching = true;
    _info.lastFetchStatus = FetchStatus::Pending;
    // The source is copied, so a SetSource call during the fetch does not touch the function being
    // run.
    _worker = std::thread([this, source = _source, done = std::move(done)]() mutable {
        RemoteConfigAnswer answer = source();
        _queue.Post([this, answer = std::move(answer), done = std::move(done)]() mutable {
            Finish(std::move(answer), done);
        });
    });
}

void RemoteConfigService::Finish(RemoteConfigAnswer answer, const std::function<void(bool)>& done) {
    _fetching = false;
    if (answer.ok)
        if (std::string problem = TypeProblem(answer); !problem.empty())
            answer = RemoteConfigAnswer::Refused(std::move(problem));
    if (answer.ok) {
        // A second fetch before Activate replaces the waiting values as a whole; the two answers
        // are not merged.
        _fetched = std::move(answer.values);
        _info = {FetchStatus::Success, UtcTimeStamp()};
    } else {
        // Only the status changes: lastFetchTime still gives the last success, and values waiting
        // in _fetched stay.
        _info.lastFetchStatus = FetchStatus::Failure;
        Log::Warning("remote configuration: no fresh values (" + answer.reason + "); the stored values stay");
    }
    done(true);
}

std::string RemoteConfigService::TypeProblem(const RemoteConfigAnswer& answer) const {
    for (const auto& [key, value] : answer.values) {
        const auto byDefault = _defaults.find(key);
        // index() is 0 for an integer and 1 for a Boolean, so a default of 5 against a fetched
        // true compares 0 with 1 and is a problem. A key without a default passes with either
        // type.
        if (byDefault != _defaults.end() && byDefault->second.index() != value.index())
            return "\"" + key + "\" is " + TypeName(value) + ", not " + TypeName(byDefault->second);
    }
    return {};
}

void RemoteConfigService::Activate(std::function<void(bool activated)> done) {
    // Read before the map is cleared; a second Activate with no new values in between gives false.
    const bool activated = !_fetched.empty();
    // Merges key by key: {a: 1, b: 2} with a fetched {b: 3} becomes {a: 1, b: 3}. A key the source
    // stops sending keeps its last active value.
    for (auto& [key, value] : _fetched)
        _active[key] = value;
    _fetched.clear();
    _queue.Post([done = std::move(done), activated] { done(activated); });
}

const RemoteConfigService::Value* RemoteConfigService::Find(const std::string& key) const {
    if (const auto active = _active.find(key); active != _active.end())
        return &active->second;
    if (const auto byDefault = _defaults.find(key); byDefault != _defaults.end())
        return &byDefault->second;
    return nullptr;
}

int64_t RemoteConfigService::GetLong(const std::string& key) const {
    const Value* value = Find(key);
    if (!value)
        return 0;
    // A key that had no default when it was fetched may hold either type, so a Boolean reads as 1
    // or 0 here, and GetBool takes any integer but 0 as true.
    return std::holds_alternative<int64_t>(*value) ? std::get<int64_t>(*value) : std::get<bool>(*value);
}

bool RemoteConfigService::GetBool(const std::string& key) const {
    const Value* value = Find(key);
    if (!value)
        return false;
    return std::holds_alternative<bool>(*value) ? std::get<bool>(*value) : std::get<int64_t>(*value) != 0;
}

}  // namespace engine
