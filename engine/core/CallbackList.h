#pragma once

#include <functional>
#include <vector>

namespace engine {

// An ordered list of callbacks that an object invokes at one point of its life (on reset, on
// activation, ...). Callbacks added while it is being invoked run from the next invocation on.
class CallbackList {
  public:
    void AddListener(std::function<void()> callback) { _callbacks.push_back(std::move(callback)); }
    void RemoveAllListeners() { _callbacks.clear(); }
    bool HasListeners() const { return !_callbacks.empty(); }
    void Invoke() const {
        const std::vector<std::function<void()>> callbacks = _callbacks;
        for (const auto& callback : callbacks)
            callback();
    }

  private:
    std::vector<std::function<void()>> _callbacks;
};

}  // namespace engine
