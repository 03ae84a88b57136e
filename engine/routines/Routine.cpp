/*
 * Turns each co_await in a routine into a wait or a nested call. A wait is stored in the suspended
 * promise with an absolute deadline, for RoutineRunner to poll. A nested routine is linked both
 * ways: `child` leads the runner to the innermost frame, and `continuation` resumes the parent
 * when the child ends.
 */
#include "engine/routines/Routine.h"

#include "engine/core/World.h"

namespace engine {
namespace {

World* WorldOf(const Routine::promise_type& promise) {
    return promise.world ? promise.world : World::Current();
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The new frame is in place before the old one's locals are destroyed.
        const Frame old = std::exchange(_frame, std::exchange(other._frame, {}));
        if (old)
            old.destroy();
    }
    return *this;
}

Routine::~Routine() {
    if (_frame)
        _frame.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Frame frame) noexcept {
    if (std::coroutine_handle<> parent = frame.promise().continuation)
        return parent;
    // A root routine has no parent, so control returns to the caller of resume().
    return std::noop_coroutine();
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
    World* w = WorldOf(*this);
    // Written as a negation so that NaN, like zero and negative times, does not suspend.
    if (!(wait.seconds > 0.0) || !w)
        return WaitAwaiter::Ready();
    return WaitAwaiter({RoutineWait::Kind::GameTime, w->GetTime().GameTime() + wait.seconds, 0, {}});
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForRealSeconds wait) {
    World* w = WorldOf(*this);
    if (!(wait.seconds > 0.0) || !w)
        return WaitAwaiter::Ready();
    return WaitAwaiter({RoutineWait::Kind::RealTime, w->GetTime().RealTime() + wait.seconds, 0, {}});
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait) {
    if (!wait.predicate || wait.predicate())
        return WaitAwaiter::Ready();
    return WaitAwaiter({RoutineWait::Kind::Condition, 0.0, 0, std::move(wait.predicate)});
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    World* w = WorldOf(*this);
    if (!w)
        return WaitAwaiter::Ready();
    // Awaited in frame 7, this is over from frame 8 on.
    return WaitAwaiter({RoutineWait::Kind::Frame, 0.0, w->GetTime().FrameCount() + 1, {}});
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) noexcept {
    return ChildAwaiter(std::exchange(child._frame, {}));
}

Routine::ChildAwaiter::~ChildAwaiter() {
    // Also frees the nested frame when the parent is destroyed in mid-wait.
    if (_child)
        _child.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Frame parent) noexcept {
    _parent = parent;
    promise_type& child = _child.promise();
    child.continuation = parent;
    child.world = parent.promise().world;
    parent.promise().child = _child;
    return _child;  // runs the nested routine up to its first wait, right now
}

void Routine::ChildAwaiter::await_resume() {
    // Unlinked before the child's frame goes, so that the runner's walk ends at the parent again.
    if (_parent)
        _parent.promise().child = {};
    if (_child && _child.promise().error)
        std::rethrow_exception(_child.promise().error);
}

}  // namespace engine
