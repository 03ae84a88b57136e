#include "engine/routines/Routines.h"

#include "engine/core/Log.h"
#include "engine/routines/RoutineRunner.h"

namespace engine {

RoutineRunner* Routines::Runner(const Component* owner) {
    World* world = owner ? &owner->GetWorld() : World::Current();
    if (!world) {
        Log::Error("Routines: there is no world to run routines and delayed calls in");
        return nullptr;
    }
    return &world->Service<RoutineRunner>();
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
    const auto* component = dynamic_cast<const Component*>(owner);
    RoutineRunner* runner = Runner(component);
    return runner ? runner->Delay(seconds, std::move(callback), owner) : DelayHandle{};
}

DelayHandle Routines::DelayUnscaled(double seconds, std::function<void()> callback, const Object* owner) {
    const auto* component = dynamic_cast<const Component*>(owner);
    RoutineRunner* runner = Runner(component);
    return runner ? runner->DelayUnscaled(seconds, std::move(callback), owner) : DelayHandle{};
}

}  // namespace engine
