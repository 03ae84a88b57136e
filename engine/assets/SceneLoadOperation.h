#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AsyncOperation.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

namespace engine {

struct ObjectTree;

enum class SceneLoadMode {
    Single,    // replaces every loaded scene except the one that survives loads, and becomes active
    Additive,  // joins the loaded scenes; the active scene stays
};

// A scene load started by SceneManager::LoadSceneAsync. It loads (reads and checks the file) on a
// later frame, then activates (builds the objects) at once or, while AllowActivation is false, in the
// first frame after it is set true. Progress: 0 while loading, 0.9 loaded and waiting for
// activation, 1 done. A failure is done, with AsyncStatus::Failed and its message; nothing changed.
class SceneLoadOperation {
  public:
    using Callback = std::function<void(const SceneLoadOperation&)>;

    class State : public AsyncOperation {
      public:
        using AsyncOperation::AsyncOperation;
        SceneLoadMode mode = SceneLoadMode::Single;
        bool allowActivation = true;
        bool loaded = false;
        bool checked = false;  // objects were trial-built when loading: warnings are told already
        std::shared_ptr<const ObjectTree> tree;
        Handle<Scene> scene;
        bool loadEnded = false;
        std::vector<std::function<void()>> loadedCallbacks;

        void EndLoad();
    };

    SceneLoadOperation() = default;
    explicit SceneLoadOperation(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsValid() const { return static_cast<bool>(_state); }
    // Activated, or failed.
    bool IsDone() const { return _state && _state->IsDone(); }
    // Read and checked: ready to activate, or activated.
    bool IsLoaded() const { return _state && _state->loaded; }
    float Progress() const;
    AsyncStatus Status() const { return _state ? _state->Status() : AsyncStatus::None; }
    const std::string& Error() const;
    const std::string& Key() const;
    // The activated scene; none before activation, after a failure, or once it is unloaded.
    Scene* GetScene() const { return _state ? _state->scene.Get() : nullptr; }

    bool AllowActivation() const { return _state && _state->allowActivation; }
    void SetAllowActivation(bool allow) {
        if (_state)
            _state->allowActivation = allow;
    }

    // When loading ended, whatever its outcome: loaded (activated or not yet) or failed.
    void OnLoaded(Callback callback);
    // When the operation is done: activated, or failed.
    void OnCompleted(Callback callback);

    const std::shared_ptr<State>& GetState() const { return _state; }

  private:
    std::shared_ptr<State> _state;
};

}  // namespace engine
