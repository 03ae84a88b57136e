#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {

// Where the platform services' answers wait for the game. A real SDK calls back on a thread of its
// own; game state may only be touched on the main thread, so every answer is queued here and run at
// the start of a frame (the world's BeginFrame stage), in the order it was posted. Reached as
// world.Service<MainThreadQueue>().
//
// Post may be called from any thread. PostAfter is for the stand-ins on the main thread: the answer
// runs at the start of the first frame whose real time has reached the delay, so a slow network
// takes as long in a fixed-clock test as in the window. An answer posted while answers are being
// delivered runs on the next frame, so a chain of answers never loops within one frame.
class MainThreadQueue : public WorldService {
  public:
    using Completion = std::function<void()>;

    explicit MainThreadQueue(World& world);

    void Post(Completion completion);
    void PostAfter(double realSeconds, Completion completion);

    // Answers still waiting, those from other threads included.
    size_t PendingCount() const;

    // A service whose own thread posts answers registers how to wait for that thread: the wait runs
    // before each delivery, so an answer the thread was handed in one frame is delivered at the start
    // of the next whatever the scheduling, and a fixed-clock run stays the same every time.
    size_t AddSettle(std::function<void()> waitForThread);
    void RemoveSettle(size_t id);

  private:
    struct Delayed {
        double dueAt;
        uint64_t order;
        Completion completion;
    };
    void DeliverDue();

    World& _world;
    mutable std::mutex _mutex;
    std::vector<Completion> _posted;  // guarded by _mutex
    std::vector<Delayed> _delayed;    // main thread only
    uint64_t _nextOrder = 0;
    std::vector<std::pair<size_t, std::function<void()>>> _settles;  // main thread only
    size_t _nextSettle = 1;
};

// A callback for a service's own thread: called there, it only queues `handler` for the main thread,
// where it runs with the owner if the owner (a component) still exists.
template <class Owner, class... Args>
std::function<void(Args...)> OnMainThread(Owner& owner, std::function<void(Owner&, Args...)> handler) {
    MainThreadQueue* queue = &owner.GetWorld().template Service<MainThreadQueue>();
    Handle<Owner> self(&owner);
    return [queue, self, handler = std::move(handler)](Args... args) {
        queue->Post([self, handler, args...] {
            if (Owner* alive = self.Get())
                handler(*alive, args...);
        });
    };
}

}  // namespace engine
