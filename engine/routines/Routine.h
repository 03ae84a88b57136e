#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/routines/NextFrame.h"
#include "engine/routines/RoutineWait.h"
#include "engine/routines/WaitForRealSeconds.h"
#include "engine/routines/WaitForSeconds.h"
#include "engine/routines/WaitUntil.h"

namespace engine {

class World;

// The return type of a routine: a coroutine that the RoutineRunner resumes once per frame.
//
//     engine::Routine Blink(Lamp* lamp) {
//         while (true) {
//             lamp->Toggle();
//             co_await engine::WaitForSeconds{0.5};
//         }
//     }
//     runner.Start(Blink(lamp), lamp);
//
// A routine may co_await WaitForSeconds, WaitForRealSeconds, WaitUntil, NextFrame and another Routine
// (which then runs to its end before the awaiting one goes on; its exception, if any, is rethrown in
// the awaiting routine). Nothing else can be awaited: the engine would not know when to resume it.
// Creating a routine runs none of its body; the runner runs it from Start on.
class Routine {
  public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // True while the routine has a body that has not run to its end.
    bool IsPending() const { return _frame && !_frame.done(); }

  private:
    friend class RoutineRunner;
    explicit Routine(Frame frame) : _frame(frame) {}

    class WaitAwaiter;
    class ChildAwaiter;
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Frame frame) noexcept;
        void await_resume() const noexcept {}
    };

  public:
    struct promise_type {
        Routine get_return_object() noexcept { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(WaitForSeconds wait);
        WaitAwaiter await_transform(WaitForRealSeconds wait);
        WaitAwaiter await_transform(WaitUntil wait);
        WaitAwaiter await_transform(NextFrame wait);
        ChildAwaiter await_transform(Routine&& child) noexcept;

        RoutineWait wait;                      // set while suspended on an engine wait
        Frame child;                           // set while suspended on a nested routine
        std::coroutine_handle<> continuation;  // the awaiting routine, for a nested one
        World* world = nullptr;
        std::exception_ptr error;
    };

  private:
    class WaitAwaiter {
      public:
        explicit WaitAwaiter(RoutineWait wait) : _wait(std::move(wait)) {}
        static WaitAwaiter Ready() { return WaitAwaiter(RoutineWait{}); }
        bool await_ready() const noexcept { return _wait.kind == RoutineWait::Kind::None; }
        void await_suspend(Frame frame) { frame.promise().wait = std::move(_wait); }
        void await_resume() const noexcept {}

      private:
        RoutineWait _wait;
    };

    class ChildAwaiter {
      public:
        // Takes over the nested routine's frame; it goes when the awaiting expression ends.
        explicit ChildAwaiter(Frame child) noexcept : _child(child) {}
        ChildAwaiter(ChildAwaiter&& other) noexcept
            : _child(std::exchange(other._child, {})), _parent(other._parent) {}
        ChildAwaiter& operator=(ChildAwaiter&&) = delete;
        ~ChildAwaiter();
        bool await_ready() const noexcept { return !_child || _child.done(); }
        std::coroutine_handle<> await_suspend(Frame parent) noexcept;
        void await_resume();

      private:
        Frame _child;
        Frame _parent;
    };

    Frame _frame;
};

}  // namespace engine
