/*
 * Forwards each call to a TweenManager, which makes and runs the tweens. Calls that take a
 * transform go to the manager of the world its owner is in, whatever World::Current() is. The rest
 * look up the current world and turn a missing one into an empty Tween or a count of 0.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

TweenManager* Tweens::Manager() {
    World* world = World::Current();
    if (!world) {
        Log::Error("Tweens: there is no world to run tweens in");
        return nullptr;
    }
    return &world->Service<TweenManager>();
}

// Has no path for a missing world: the transform's owner must be in one.
TweenManager& Tweens::ManagerOf(Transform& transform) {
    return transform.Owner().GetWorld().Service<TweenManager>();
}

Tween Tweens::Rotation(std::function<Vec3()> getEuler, std::function<void(Vec3)> setEuler, Vec3 endEuler,
                       double seconds, RotateMode mode) {
    // Without a manager the callables are dropped with the parameters and never called.
    TweenManager* manager = Manager();
    return manager ? manager->Rotation(std::move(getEuler), std::move(setEuler), endEuler, seconds, mode)
                   : Tween{};
}

Tween Tweens::Move(Transform& transform, Vec3 worldPosition, double seconds) {
    return ManagerOf(transform).Move(transform, worldPosition, seconds);
}

Tween Tweens::MoveLocal(Transform& transform, Vec3 localPosition, double seconds) {
    return ManagerOf(transform).MoveLocal(transform, localPosition, seconds);
}

Tween Tweens::Rotate(Transform& transform, Vec3 worldEuler, double seconds, RotateMode mode) {
    return ManagerOf(transform).Rotate(transform, worldEuler, seconds, mode);
}

Tween Tweens::RotateLocal(Transform& transform, Vec3 localEuler, double seconds, RotateMode mode) {
    return ManagerOf(transform).RotateLocal(transform, localEuler, seconds, mode);
}

Tween Tweens::Scale(Transform& transform, Vec3 localScale, double seconds) {
    return ManagerOf(transform).Scale(transform, localScale, seconds);
}

// Searches the current world only, so a tween that Move made in another world is neither killed
// nor counted.
int Tweens::KillByTarget(const void* target, bool complete) {
    TweenManager* manager = Manager();
    return manager ? manager->KillByTarget(target, complete) : 0;
}

int Tweens::KillByTarget(const Object* target, bool complete) {
    TweenManager* manager = Manager();
    return manager ? manager->KillByTarget(target, complete) : 0;
}

}  // namespace engine
