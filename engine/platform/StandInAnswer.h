#pragma once

#include <functional>
#include <string>

namespace engine {

class MainThreadQueue;

// How an offline stand-in of a platform service answers a request, so that a test, a command-line
// option or the cheat panel can play every way a real service behaves: at once (on the next frame,
// as a real callback would), after some seconds of real time, never, or with a failure.
struct StandInAnswer {
    enum class Kind { AtOnce, Later, Never, Failure };

    Kind kind = Kind::AtOnce;
    double seconds = 0.0;
    std::string failure;  // the reason a failed answer gives

    static StandInAnswer AtOnce() { return {}; }
    static StandInAnswer Later(double seconds) { return {Kind::Later, seconds, {}}; }
    static StandInAnswer Never() { return {Kind::Never, 0.0, {}}; }
    static StandInAnswer Failure(std::string reason) { return {Kind::Failure, 0.0, std::move(reason)}; }
};

// Queues the answer: success or failure(reason) runs on the main thread at the start of the frame
// the answer is due; a Never answer runs nothing.
void Deliver(MainThreadQueue& queue, const StandInAnswer& answer, std::function<void()> success,
             std::function<void(const std::string& reason)> failure);

}  // namespace engine
