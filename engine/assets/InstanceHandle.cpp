/*
 * Forwards a handle's queries to the state it shares with its copies; a handle without state gives
 * empty strings and drops callbacks.
 */
#include "engine/assets/InstanceHandle.h"

namespace engine {
namespace {
const std::string kEmpty;
}

const std::string& InstanceHandle::Error() const {
    return _state ? _state->Error() : kEmpty;
}

const std::string& InstanceHandle::Key() const {
    return _state ? _state->Key() : kEmpty;
}

void InstanceHandle::OnCompleted(Callback callback) {
    if (!_state || !callback)
        return;
    // The state stores this lambda, so a shared pointer in it would form a cycle and keep the
    // state alive.
    std::weak_ptr<State> weak = _state;
    _state->AddCompletion([weak, callback = std::move(callback)] {
        if (auto state = weak.lock())
            callback(InstanceHandle(state));
    });
}

}  // namespace engine
