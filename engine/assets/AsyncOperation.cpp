/*
 * Completes an operation at most once: the first Finish sets the outcome and runs the waiting
 * callbacks, and later ones change nothing.
 */
#include "engine/assets/AsyncOperation.h"

namespace engine {

void AsyncOperation::AddCompletion(std::function<void()> callback) {
    if (_released || !callback)
        return;
    if (_done) {
        callback();
        return;
    }
    _callbacks.push_back(std::move(callback));
}

void AsyncOperation::Finish(AsyncStatus status, std::string error) {
    if (_done)
        return;
    _done = true;
    _status = status;
    _error = std::move(error);
    std::vector<std::function<void()>> callbacks;
    // Emptied first, so a callback that calls MarkReleased clears the member and not the list
    // being walked.
    callbacks.swap(_callbacks);
    for (auto& callback : callbacks) {
        if (_released)
            break;
        callback();
    }
}

}  // namespace engine
