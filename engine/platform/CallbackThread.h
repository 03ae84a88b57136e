#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// The thread a platform service's stand-in raises its callbacks on, as a real SDK does. Jobs run in
// the order they were handed over. WaitIdle lets the main thread wait until every job handed over so
// far has run, which keeps a fixed-clock run deterministic.
class CallbackThread {
  public:
    CallbackThread();
    ~CallbackThread();  // jobs not yet run are dropped
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    void Run(std::function<void()> job);
    void WaitIdle();
    std::thread::id Id() const { return _thread.get_id(); }

  private:
    void Loop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;  // guarded by _mutex
    bool _running = false;                    // a job is running; guarded by _mutex
    bool _stop = false;                       // guarded by _mutex
    std::thread _thread;                      // last: starts once the rest is ready
};

}  // namespace engine
