#pragma once

#include <functional>

#include "engine/routines/DelayHandle.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

class Component;
class Object;
class RoutineRunner;

// Shortcuts to the RoutineRunner for game code:
//
//     engine::Routines::Start(this, Fade());
//     engine::Routines::Delay(2.0, [this] { ShowWin(); }, this);
//
// With a component or scene object as owner, the owner's world is used; otherwise World::Current(). When
// there is no world the call does nothing, logs an error and returns an empty handle. See RoutineRunner for
// the rules.
class Routines {
  public:
    static RoutineHandle Start(Routine routine);
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(const RoutineHandle& handle) { handle.Stop(); }
    static void StopAll(const Component* owner);

    static DelayHandle Delay(double seconds, std::function<void()> callback, const Object* owner = nullptr);
    static DelayHandle DelayUnscaled(double seconds, std::function<void()> callback,
                                     const Object* owner = nullptr);
    static void Cancel(const DelayHandle& handle) { handle.Cancel(); }

  private:
    static RoutineRunner* Runner(const Component* owner);
    // The world of a component or scene object owner; the current world for any other owner.
    static RoutineRunner* RunnerFor(const Object* owner);
};

}  // namespace engine
