/*
 * Implements the handle to a running scene load: queries fall back to neutral values without a
 * state, and callbacks are stored in the shared state until loading ends or the operation
 * completes.
 */
#include "engine/assets/SceneLoadOperation.h"

#include "engine/assets/ObjectTree.h"

namespace engine {
namespace {
const std::string kEmpty;

// The state stores the returned function, so a strong pointer in it would form a cycle and keep
// the state alive.
std::function<void()> Bind(const std::shared_ptr<SceneLoadOperation::State>& state,
                           SceneLoadOperation::Callback callback) {
    std::weak_ptr<SceneLoadOperation::State> weak = state;
    return [weak, callback = std::move(callback)] {
        if (auto locked = weak.lock())
            callback(SceneLoadOperation(locked));
    };
}

}  // namespace

void SceneLoadOperation::State::EndLoad() {
    if (loadEnded)
        return;
    // Set before the callbacks run, so an OnLoaded call made inside one is answered at once and
    // does not extend the list being walked.
    loadEnded = true;
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(loadedCallbacks);
    for (auto& callback : callbacks)
        callback();
}

float SceneLoadOperation::Progress() const {
    if (!_state)
        return 0.0f;
    // Comes first, so a failed load also reports 1.
    if (_state->IsDone())
        return 1.0f;
    return _state->loaded ? 0.9f : 0.0f;
}

const std::string& SceneLoadOperation::Error() const {
    return _state ? _state->Error() : kEmpty;
}

const std::string& SceneLoadOperation::Key() const {
    return _state ? _state->Key() : kEmpty;
}

void SceneLoadOperation::OnLoaded(Callback callback) {
    if (!_state || !callback)
        return;
    if (_state->loadEnded) {
        callback(*this);
        return;
    }
    _state->loadedCallbacks.push_back(Bind(_state, std::move(callback)));
}

void SceneLoadOperation::OnCompleted(Callback callback) {
    if (!_state || !callback)
        return;
    _state->AddCompletion(Bind(_state, std::move(callback)));
}

}  // namespace engine
