#pragma once

#include <functional>
#include <vector>

namespace engine {

// An ordered list of callbacks that an object invokes at one point of its life (on reset, on
// activation, ...), with what the event carries (nothing, or an id). It holds two kinds: the
// persistent calls a content file binds when it is read, and the listeners code adds at run time.
// Invoke runs the persistent calls first, then the listeners; RemoveAllListeners clears only the
// listeners. Callbacks added while the list is being invoked run from the next invocation on.
template <class... Args>
class CallbackListOf {
  public:
    using Callback = std::function<void(Args...)>;

    void AddListener(Callback callback) { _listeners.push_back(std::move(callback)); }
    void RemoveAllListeners() { _listeners.clear(); }
    bool HasListeners() const { return !_persistentCalls.empty() || !_listeners.empty(); }
    void Invoke(Args... args) const {
        const std::vector<Callback> persistent = _persistentCalls;
        const std::vector<Callback> listeners = _listeners;
        for (const auto& callback : persistent)
            if (callback)
                callback(args...);
        for (const auto& callback : listeners)
            callback(args...);
    }

    // Filled by the content reader: one slot per entry of the file, bound once the file's objects exist.
    std::vector<Callback>& PersistentCalls() { return _persistentCalls; }
    size_t PersistentCallCount() const { return _persistentCalls.size(); }

  private:
    std::vector<Callback> _persistentCalls;
    std::vector<Callback> _listeners;
};

using CallbackList = CallbackListOf<>;

}  // namespace engine
