#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AsyncOperation.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

// An instantiation started by AssetManager::InstantiateAsync: its result is the root of the new
// instance. Releasing it (AssetManager::Release) destroys that instance.
class InstanceHandle {
  public:
    using Callback = std::function<void(const InstanceHandle&)>;

    class State : public AsyncOperation {
      public:
        using AsyncOperation::AsyncOperation;
        Handle<SceneObject> result;
        Handle<SceneObject> parent;
        bool hasParent = false;
    };

    InstanceHandle() = default;
    explicit InstanceHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state && !_state->IsReleased(); }
    bool IsDone() const { return _state && _state->IsDone(); }
    AsyncStatus Status() const { return _state ? _state->Status() : AsyncStatus::None; }
    // The instance's root; none before completion, after a failure, once released or destroyed.
    SceneObject* Result() const { return IsValid() ? _state->result.Get() : nullptr; }
    const std::string& Error() const;
    const std::string& Key() const;

    void OnCompleted(Callback callback);

    const std::shared_ptr<State>& GetState() const { return _state; }
    bool operator==(const InstanceHandle& other) const { return _state == other._state; }

  private:
    std::shared_ptr<State> _state;
};

}  // namespace engine
