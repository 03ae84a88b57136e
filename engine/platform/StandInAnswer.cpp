/*
 * Turns the chosen kind of answer into a queued callback; at most one of success and failure runs.
 */
#include "engine/platform/StandInAnswer.h"

#include "engine/platform/MainThreadQueue.h"

namespace engine {

void Deliver(MainThreadQueue& queue, const StandInAnswer& answer, std::function<void()> success,
             std::function<void(const std::string& reason)> failure) {
    switch (answer.kind) {
        case StandInAnswer::Kind::AtOnce:
            queue.Post(std::move(success));
            return;
        case StandInAnswer::Kind::Later:
            queue.PostAfter(answer.seconds, std::move(success));
            return;
        case StandInAnswer::Kind::Never:
            return;
        case StandInAnswer::Kind::Failure:
            // The reason is copied because `answer` is a reference that may be gone when the
            // callback runs.
            queue.Post([failure = std::move(failure), reason = answer.failure] { failure(reason); });
            return;
    }
}

}  // namespace engine
