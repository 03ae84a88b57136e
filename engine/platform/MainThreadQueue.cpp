/*
 * Collects completions and runs them from a BeginFrame hook. Post fills _posted under the mutex,
 * PostAfter fills _delayed with a due time, and DeliverDue empties both of what is due, running
 * the posted ones first.
 */
#include "engine/platform/MainThreadQueue.h"

#include <algorithm>

namespace engine {

MainThreadQueue::MainThreadQueue(World& world) : _world(world) {
    // The queue lives as long as the world, so its hook never outlives it.
    _world.AddHook(FrameStage::BeginFrame, [this] { DeliverDue(); });
}

void MainThreadQueue::Post(Completion completion) {
    std::lock_guard<std::mutex> lock(_mutex);
    _posted.push_back(std::move(completion));
}

void MainThreadQueue::PostAfter(double realSeconds, Completion completion) {
    // A negative delay counts as zero, and the running number keeps equal due times in the order
    // they were queued.
    _delayed.push_back(
        {_world.GetTime().RealTime() + std::max(0.0, realSeconds), _nextOrder++, std::move(completion)});
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _posted.size() + _delayed.size();
}

size_t MainThreadQueue::AddSettle(std::function<void()> waitForThread) {
    _settles.emplace_back(_nextSettle, std::move(waitForThread));
    return _nextSettle++;
}

void MainThreadQueue::RemoveSettle(size_t id) {
    std::erase_if(_settles, [id](const auto& settle) { return settle.first == id; });
}

void MainThreadQueue::DeliverDue() {
    // Waits without holding _mutex, since a thread being waited for may need it to Post.
    for (const auto& settle : _settles)
        settle.second();
    std::vector<Completion> due;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Taken out under the lock but run after it is released, so a completion can call Post
        // without a deadlock.
        due.swap(_posted);
    }
    const double now = _world.GetTime().RealTime();
    std::vector<Delayed> ready;
    // Entries not yet due stay in front: at time 10, due times 12, 9 and 10 leave 12 in _delayed
    // and move 9 and 10 to ready.
    auto split = std::stable_partition(_delayed.begin(), _delayed.end(),
                                       [now](const Delayed& d) { return d.dueAt > now; });
    std::move(split, _delayed.end(), std::back_inserter(ready));
    _delayed.erase(split, _delayed.end());
    std::sort(ready.begin(), ready.end(), [](const Delayed& a, const Delayed& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
    });
    for (Completion& completion : due)
        completion();
    for (Delayed& delayed : ready)
        delayed.completion();
}

}  // namespace engine
