#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/routines/DelayHandle.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

// Runs the routines and delayed calls of one world: world.Service<RoutineRunner>().
//
// Once per frame, at FrameStage::AfterUpdate (after every OnUpdate, before OnLateUpdate), it resumes
// each routine whose wait is over, in the order they were started, and then runs each delayed call
// that is due, in the order they were scheduled. Work started during that pass waits for the next
// frame. Routines and calls from any code may start, stop or cancel others, and themselves, at any
// time.
//
// Owners. A routine started with an owner component ends, without being resumed again, as soon as the
// runner finds that component destroyed or its object inactive in the hierarchy (checked before each
// resume). A delayed call with an owner is dropped when the owner is destroyed, and only then.
//
// Errors. An exception that leaves a routine (or a nested routine that nobody catches) ends that
// routine and is logged as an error; one from a delayed call or a WaitUntil predicate likewise.
//
// Destroying the world destroys suspended routines' frames, running their locals' destructors.
class RoutineRunner : public WorldService {
  public:
    explicit RoutineRunner(World& world);
    ~RoutineRunner() override;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine's first part, up to its first wait, before returning. The handle reads as not
    // running when the routine is already over by then, was empty, or its owner's object is inactive
    // (a routine is then not started at all, with a warning).
    RoutineHandle Start(Routine routine, Component* owner = nullptr);
    // A routine that stops itself runs on to its next wait and is not resumed after it.
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    size_t RunningCount() const;

    // One call of `callback` once `seconds` of game time (scaled) have passed; a negative or invalid
    // delay counts as 0, which runs the call at this frame's pass (or the next one when scheduled from
    // inside the pass).
    DelayHandle Delay(double seconds, std::function<void()> callback, const Object* owner = nullptr);
    // The same on unscaled real time.
    DelayHandle DelayUnscaled(double seconds, std::function<void()> callback, const Object* owner = nullptr);
    void Cancel(const DelayHandle& handle);
    size_t PendingDelayCount() const;

  private:
    struct RoutineEntry {
        Routine routine;
        std::shared_ptr<RunControl> control;
        Handle<Component> owner;
        bool owned = false;
        bool executing = false;
    };
    struct DelayEntry {
        std::shared_ptr<RunControl> control;
        double dueAt = 0.0;
        bool unscaled = false;
        std::function<void()> callback;
        std::shared_ptr<bool> ownerLife;  // empty when the call has no owner
    };
    enum class WaitState { Waiting, Over, Failed };

    void Tick();
    void ResumeRoutines();
    void FireDelays();
    void Compact();

    void Resume(RoutineEntry& entry, Routine::Frame frame);
    void AfterResume(RoutineEntry& entry);
    void Finish(RoutineEntry& entry);
    RoutineEntry* Find(const RunControl* control);
    static bool OwnerAllows(const RoutineEntry& entry);
    static Routine::Frame Leaf(Routine::Frame root);
    WaitState CheckWait(Routine::Frame leaf) const;

    DelayHandle Schedule(double seconds, std::function<void()> callback, const Object* owner, bool unscaled);
    double Now(bool unscaled) const;

    World& _world;
    World::HookId _hook = 0;
    std::vector<std::unique_ptr<RoutineEntry>> _routines;
    std::vector<DelayEntry> _delays;
    int _resumeDepth = 0;
    bool _ticking = false;
};

}  // namespace engine
