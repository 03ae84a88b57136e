#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners a widget invokes (a click, a new value). Code adds a listener and keeps its id
// to remove it again; listeners added or removed while the list runs take effect from its next run.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = _nextId++;
        _listeners.push_back({id, std::move(listener)});
        return id;
    }
    // False when no listener has that id (already removed).
    bool RemoveListener(ListenerId id) {
        return std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> running = _listeners;
        for (const Entry& entry : running)
            if (entry.listener)
                entry.listener(args...);
    }

  private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    ListenerId _nextId = 1;
};

}  // namespace engine
