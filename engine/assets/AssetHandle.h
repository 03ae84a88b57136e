#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AsyncOperation.h"

namespace engine {

// A load started by AssetManager::LoadAsync<T>: copies share one operation. It completes on a later
// frame; until then IsDone() is false and Result() is none. AssetManager::Release ends it.
template <class T>
class AssetHandle {
  public:
    using Callback = std::function<void(const AssetHandle&)>;

    class State : public AsyncOperation {
      public:
        using AsyncOperation::AsyncOperation;
        std::shared_ptr<T> result;
        bool counted = false;  // holds the cache entry of its key
    };

    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}

    // A handle of a load that has not been released.
    bool IsValid() const { return _state && !_state->IsReleased(); }
    bool IsDone() const { return _state && _state->IsDone(); }
    AsyncStatus Status() const { return _state ? _state->Status() : AsyncStatus::None; }
    std::shared_ptr<T> Result() const { return IsValid() ? _state->result : nullptr; }
    const std::string& Error() const { return _state ? _state->Error() : Empty(); }
    const std::string& Key() const { return _state ? _state->Key() : Empty(); }

    // Called with the handle once the load is done (at once when it is done already).
    void OnCompleted(Callback callback) {
        if (!_state || !callback)
            return;
        std::weak_ptr<State> weak = _state;
        _state->AddCompletion([weak, callback = std::move(callback)] {
            if (auto state = weak.lock())
                callback(AssetHandle(state));
        });
    }

    const std::shared_ptr<State>& GetState() const { return _state; }
    bool operator==(const AssetHandle& other) const { return _state == other._state; }

  private:
    static const std::string& Empty() {
        static const std::string kEmpty;
        return kEmpty;
    }
    std::shared_ptr<State> _state;
};

}  // namespace engine
