/*
 * Picks a world's RoutineRunner for each forwarded call and moves the routine or callback on to
 * it. When no world is found the lookup gives null, which the callers turn into an empty handle,
 * or into no action for StopAll.
 */
#include "engine/routines/Routines.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routines/RoutineRunner.h"

namespace engine {

// A null owner is allowed and selects World::Current(), the one case that can end in the error log
// and a null result.
RoutineRunner* Routines::Runner(const Component* owner) {
    World* world = owner ? &owner->GetWorld() : World::Current();
    if (!world) {
        Log::Error("Routines: there is no world to run routines and delayed calls in");
        return nullptr;
    }
    return &world->Service<RoutineRunner>();
}

RoutineRunner* Routines::RunnerFor(const Object* owner) {
    // Any owner that is neither a component nor a scene object, null included, makes both casts
    // yield null and falls through to the current world.
    if (const auto* component = dynamic_cast<const Component*>(owner))
        return Runner(component);
    if (const auto* object = dynamic_cast<const SceneObject*>(owner))
        return &object->GetWorld().Service<RoutineRunner>();
    return Runner(nullptr);
}

RoutineHandle Routines::Start(Routine routine) {
    RoutineRunner* runner = Runner(nullptr);
    return runner ? runner->Start(std::move(routine)) : RoutineHandle{};
}

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    RoutineRunner* runner = Runner(owner);
    return runner ? runner->Start(std::move(routine), owner) : RoutineHandle{};
}

void Routines::StopAll(const Component* owner) {
    if (RoutineRunner* runner = Runner(owner))
        runner->StopAll(owner);
}

DelayHandle Routines::Delay(double seconds, std::function<void()> callback, const Object* owner) {
    RoutineRunner* runner = RunnerFor(owner);
    return runner ? runner->Delay(seconds, std::move(callback), owner) : DelayHandle{};
}

DelayHandle Routines::DelayUnscaled(double seconds, std::function<void()> callback, const Object* owner) {
    RoutineRunner* runner = RunnerFor(owner);
    return runner ? runner->DelayUnscaled(seconds, std::move(callback), owner) : DelayHandle{};
}

}  // namespace engine
