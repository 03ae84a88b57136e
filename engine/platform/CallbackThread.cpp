/*
 * Runs jobs one at a time, in the order given, on a thread of its own; _mutex guards the queue and
 * both flags.
 */
#include "engine/platform/CallbackThread.h"

namespace engine {

CallbackThread::CallbackThread() : _thread([this] { Loop(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
        // Jobs not yet begun are dropped; join waits for the running one.
        _jobs.clear();
    }
    _wake.notify_all();
    _thread.join();
}

void CallbackThread::Run(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void CallbackThread::WaitIdle() {
    std::unique_lock<std::mutex> lock(_mutex);
    // A job leaves the queue before it runs, hence _running; a job that waits here would never
    // return.
    _idle.wait(lock, [this] { return _jobs.empty() && !_running; });
}

void CallbackThread::Loop() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
        if (_stop)
            return;
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        _running = true;
        // Unlocked so that the job itself may call Run.
        lock.unlock();
        job();
        lock.lock();
        _running = false;
        if (_jobs.empty())
            _idle.notify_all();
    }
}

}  // namespace engine
