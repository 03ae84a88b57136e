#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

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
};

}  // namespace engine
