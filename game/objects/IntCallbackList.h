#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Upright {

// An ordered list of callbacks taking an int, invoked together (an event that carries an id).
// Callbacks added while it is being invoked run from the next invocation on.
class IntCallbackList {
  public:
    void AddListener(std::function<void(int32_t)> callback) { _callbacks.push_back(std::move(callback)); }
    void RemoveAllListeners() { _callbacks.clear(); }
    bool HasListeners() const { return !_callbacks.empty(); }
    void Invoke(int32_t value) const {
        const std::vector<std::function<void(int32_t)>> callbacks = _callbacks;
        for (const auto& callback : callbacks)
            callback(value);
    }

  private:
    std::vector<std::function<void(int32_t)>> _callbacks;
};

}  // namespace Upright
