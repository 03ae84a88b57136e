/*
 * Drives routines and delayed calls from a hook in the world's AfterUpdate stage. Start runs a
 * routine up to its first wait; after that, Tick resumes the routines whose wait is over, fires
 * the delayed calls that are due and compacts both lists. An entry shares a RunControl with its
 * handles, and clearing `active` is what ends it. Its slot stays until Compact, so the passes can
 * go through the lists by index while user code adds or stops entries.
 */
#include "engine/routines/RoutineRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Clock readings are sums of frame times; this absorbs their rounding so that sixty 1/60 s frames
// make exactly one second.
constexpr double kTimeTolerance = 1e-9;

// Rethrowing is the way to look inside an exception_ptr; `error` must not be null.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

void RoutineHandle::Stop() const {
    // The runner's destructor nulls this pointer, so a handle that outlives it does nothing.
    if (_control && _control->runner)
        _control->runner->Stop(*this);
}

void DelayHandle::Cancel() const {
    if (_control && _control->runner)
        _control->runner->Cancel(*this);
}

RoutineRunner::RoutineRunner(World& world) : _world(world) {
    _hook = world.AddHook(FrameStage::AfterUpdate, [this] { Tick(); });
}

RoutineRunner::~RoutineRunner() {
    // The hook captures `this`, so it must go before the runner does.
    _world.RemoveHook(_hook);
    // Moved out first: destructors of routine locals may call back into this runner.
    auto routines = std::move(_routines);
    auto delays = std::move(_delays);
    for (auto& entry : routines) {
        // The frames and callbacks are destroyed only when the two local lists go out of scope. By
        // then each control is cleared, so a handle used by one of their destructors finds no
        // runner.
        entry->control->active = false;
        entry->control->runner = nullptr;
    }
    for (auto& entry : delays) {
        entry.control->active = false;
        entry.control->runner = nullptr;
    }
}

// ---------------------------------------------------------------- routines

RoutineHandle RoutineRunner::Start(Routine routine, Component* owner) {
    if (!routine.IsPending())
        return {};
    if (owner && !owner->Owner().ActiveInHierarchy()) {
        Log::Warning("A routine was not started because its owner's object \"" + owner->Owner().Name() +
                     "\" is inactive");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->routine = std::move(routine);
    entry->control = std::make_shared<RunControl>(RunControl{this, true});
    entry->owner = owner;
    // Kept apart from `owner`, which can read as null later: it tells a routine whose owner is
    // gone from one that never had an owner.
    entry->owned = owner != nullptr;
    entry->routine._frame.promise().world = &_world;
    // The entry lives on the heap, so this reference holds even if the routine starts others and
    // the list grows.
    RoutineEntry& ref = *entry;
    // Listed before its first run, so that the routine can already be stopped from its own body.
    _routines.push_back(std::move(entry));
    RoutineHandle handle(ref.control);
    Resume(ref, ref.routine._frame);
    return handle;
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    // An empty handle, or one from another runner, finds no entry.
    RoutineEntry* entry = Find(handle._control.get());
    if (!entry || !entry->control->active)
        return;
    entry->control->active = false;
    if (!entry->executing)
        Finish(*entry);
    // else: the frame is on the stack; AfterResume destroys it once it has suspended.
}

void RoutineRunner::StopAll(const Component* owner) {
    if (!owner)
        return;
    // Collected first, because Stop destroys locals whose destructors may start routines and so
    // change the list under the loop.
    std::vector<RoutineHandle> doomed;
    for (const auto& entry : _routines)
        if (entry->control->active && entry->owned && entry->owner.Get() == owner)
            doomed.push_back(RoutineHandle(entry->control));
    for (const RoutineHandle& handle : doomed)
        Stop(handle);
}

size_t RoutineRunner::RunningCount() const {
    // Ended entries stay listed until Compact, so the list's size would count too many.
    return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(),
                                             [](const auto& entry) { return entry->control->active; }));
}

void RoutineRunner::Resume(RoutineEntry& entry, Routine::Frame frame) {
    // A routine may start another while it runs, so resumes nest. Compact keeps the lists as they
    // are until the depth is back to zero.
    ++_resumeDepth;
    entry.executing = true;
    frame.resume();
    entry.executing = false;
    --_resumeDepth;
    AfterResume(entry);
}

void RoutineRunner::AfterResume(RoutineEntry& entry) {
    // The root is examined even if a nested frame was resumed. A nested exception is rethrown in
    // its parent, so only one that escapes the root is logged here.
    const Routine::Frame root = entry.routine._frame;
    if (root && root.done() && root.promise().error)
        Log::Error("A routine ended with an exception: " + Describe(root.promise().error));
    // An inactive control at this point means the routine was stopped while it ran.
    if (!root || root.done() || !entry.control->active)
        Finish(entry);
}

void RoutineRunner::Finish(RoutineEntry& entry) {
    // Destroying the root frame takes the nested ones with it, as each is held by an awaiter in
    // its parent's frame.
    entry.control->active = false;
    // Moved out first: the frame's locals may start or stop routines while they are destroyed.
    Routine ended = std::move(entry.routine);
}

RoutineRunner::RoutineEntry* RoutineRunner::Find(const RunControl* control) {
    if (!control)
        return nullptr;
    for (auto& entry : _routines)
        if (entry->control.get() == control)
            return entry.get();
    return nullptr;
}

bool RoutineRunner::OwnerAllows(const RoutineEntry& entry) {
    if (!entry.owned)
        return true;
    const Component* owner = entry.owner.Get();
    return owner && owner->Owner().ActiveInHierarchy();
}

Routine::Frame RoutineRunner::Leaf(Routine::Frame root) {
    Routine::Frame leaf = root;
    // If A awaits B and B awaits C, only C holds a wait, so C is the frame to check and resume.
    while (leaf.promise().child)
        leaf = leaf.promise().child;
    return leaf;
}

RoutineRunner::WaitState RoutineRunner::CheckWait(Routine::Frame leaf) const {
    const RoutineWait& wait = leaf.promise().wait;
    const Time& time = _world.GetTime();
    switch (wait.kind) {
        case RoutineWait::Kind::None:
            return WaitState::Over;
        case RoutineWait::Kind::GameTime:
            // With a deadline of 1.0, a reading of 0.9999999999 counts as reached, while 0.99
            // still waits.
            return time.GameTime() + kTimeTolerance >= wait.until ? WaitState::Over : WaitState::Waiting;
        case RoutineWait::Kind::RealTime:
            return time.RealTime() + kTimeTolerance >= wait.until ? WaitState::Over : WaitState::Waiting;
        case RoutineWait::Kind::Frame:
            return time.FrameCount() >= wait.frame ? WaitState::Over : WaitState::Waiting;
        case RoutineWait::Kind::Condition:
            break;
    }
    try {
        // The condition is the game's code. If it throws, the routine ends without seeing the
        // exception, and the pass goes on with the others.
        return wait.condition() ? WaitState::Over : WaitState::Waiting;
    } catch (...) {
        Log::Error("A routine ended because its wait condition threw: " + Describe(std::current_exception()));
        return WaitState::Failed;
    }
}

void RoutineRunner::ResumeRoutines() {
    // A routine started during the pass has already run to its first wait, so it is first checked
    // in the next frame.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *_routines[i];
        if (!entry.control->active)
            continue;
        if (!OwnerAllows(entry)) {
            // An inactive owner ends the routine rather than pausing it; activating the owner
            // again does not bring it back.
            Finish(entry);
            continue;
        }
        const Routine::Frame leaf = Leaf(entry.routine._frame);
        const WaitState state = CheckWait(leaf);
        if (state == WaitState::Failed)
            Finish(entry);
        if (state != WaitState::Over)
            continue;
        // Cleared before resuming, which also releases whatever the condition captured.
        leaf.promise().wait = {};
        Resume(entry, leaf);
    }
}

// ---------------------------------------------------------------- delayed calls

DelayHandle RoutineRunner::Delay(double seconds, std::function<void()> callback, const Object* owner) {
    return Schedule(seconds, std::move(callback), owner, false);
}

DelayHandle RoutineRunner::DelayUnscaled(double seconds, std::function<void()> callback,
                                         const Object* owner) {
    return Schedule(seconds, std::move(callback), owner, true);
}

DelayHandle RoutineRunner::Schedule(double seconds, std::function<void()> callback, const Object* owner,
                                    bool unscaled) {
    if (!callback) {
        Log::Warning("A delayed call without a callback was not scheduled");
        return {};
    }
    // Negative, NaN and infinite times become 0. Such a call still waits for the next FireDelays
    // pass and never runs inside Schedule.
    const double delay = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    DelayEntry entry;
    entry.control = std::make_shared<RunControl>(RunControl{this, true});
    entry.dueAt = Now(unscaled) + delay;
    entry.unscaled = unscaled;
    entry.callback = std::move(callback);
    // The token shows later whether the owner still lives, without touching the owner itself. It
    // stays empty for a call without an owner.
    if (owner)
        entry.ownerLife = owner->LifeToken();
    DelayHandle handle(entry.control);
    _delays.push_back(std::move(entry));
    return handle;
}

void RoutineRunner::Cancel(const DelayHandle& handle) {
    for (DelayEntry& entry : _delays) {
        if (entry.control == handle._control && entry.control->active) {
            entry.control->active = false;
            // The callback is destroyed on return, after the last use of `entry`, because
            // destructors of its captures may schedule calls and move the list.
            auto dropped = std::move(entry.callback);
            return;
        }
    }
}

size_t RoutineRunner::PendingDelayCount() const {
    return static_cast<size_t>(
        std::count_if(_delays.begin(), _delays.end(), [](const DelayEntry& e) { return e.control->active; }));
}

double RoutineRunner::Now(bool unscaled) const {
    const Time& time = _world.GetTime();
    return unscaled ? time.RealTime() : time.GameTime();
}

void RoutineRunner::FireDelays() {
    // A call scheduled by a callback waits for the next frame, so one that keeps rescheduling
    // itself with no delay cannot hold up this loop.
    const size_t count = _delays.size();
    for (size_t i = 0; i < count; ++i) {
        DelayEntry& entry = _delays[i];
        if (!entry.control->active)
            continue;
        const bool ownerGone = entry.ownerLife && !*entry.ownerLife;
        // A call whose owner is gone is dropped at once, without waiting for its due time.
        if (!ownerGone && Now(entry.unscaled) + kTimeTolerance < entry.dueAt)
            continue;
        // Cleared before the call, so that inside the callback its own handle no longer reads as
        // pending.
        entry.control->active = false;
        auto callback = std::move(entry.callback);  // `entry` may move when the call schedules more
        if (ownerGone)
            continue;
        try {
            callback();
        } catch (...) {
            Log::Error("A delayed call threw: " + Describe(std::current_exception()));
        }
    }
}

// ---------------------------------------------------------------- frame

void RoutineRunner::Tick() {
    if (_ticking)
        return;  // a routine stepped the world from inside the pass
    _ticking = true;
    // Routines go first, so a zero delay scheduled by one of them still fires in this frame.
    ResumeRoutines();
    FireDelays();
    _ticking = false;
    Compact();
}

void RoutineRunner::Compact() {
    // A Resume further up the stack still holds a reference to its entry. Ended entries then stay
    // until a later Tick.
    if (_resumeDepth > 0)
        return;
    std::erase_if(_routines, [](const auto& entry) { return !entry->control->active; });
    std::erase_if(_delays, [](const DelayEntry& entry) { return !entry.control->active; });
}

}  // namespace engine
