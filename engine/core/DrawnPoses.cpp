/*
 * Keeps the last fixed step of each recorded object and works out from it how far the picture lags
 * behind the transform. Record adds or replaces an object's step, and the Snap functions edit a
 * stored step in place. The Shown functions ask LagOf for the lag and apply it to the transform's
 * current pose, or return that pose unchanged when no step applies.
 */
#include "engine/core/DrawnPoses.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

DrawnPoses::DrawnPoses(World& world) : _world(world) {}

void DrawnPoses::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled)
        _steps.clear();
}

DrawnPoses::Step* DrawnPoses::Find(const SceneObject& object) {
    for (Step& step : _steps)
        if (step.object.Get() == &object)
            return &step;
    return nullptr;
}

void DrawnPoses::Record(const SceneObject& object, const Pose& before, const Pose& after) {
    if (!_enabled)
        return;
    Step* step = Find(object);
    if (!step)
        step = &_steps.emplace_back(Step{Handle<const SceneObject>(object), {}, {}, {}});
    step->motion = after.position - before.position;
    step->before = before.rotation;
    step->after = after.rotation;
}

void DrawnPoses::Forget(const SceneObject& object) {
    std::erase_if(_steps, [&](const Step& step) { return step.object.Get() == &object; });
}

void DrawnPoses::SnapPosition(const SceneObject& object) {
    if (Step* step = Find(object))
        step->motion = Vec3(0.0f);
}

void DrawnPoses::SnapRotation(const SceneObject& object) {
    // With both ends equal the slerp no longer depends on the fraction, so the turn becomes the
    // identity.
    if (Step* step = Find(object))
        step->before = step->after;
}

bool DrawnPoses::LagOf(const Transform& transform, Lag& lag) const {
    // The walk starts at the owner and stops at the first object with a step; steps of objects
    // further up are not added.
    for (const SceneObject* o = &transform.Owner(); o; o = o->Parent()) {
        for (const Step& step : _steps) {
            if (step.object.Get() != o)
                continue;
            const auto due = static_cast<float>(_world.GetTime().FixedStepFraction());
            lag.pivot = o->GetTransform().Position();
            // A fraction of 0.25 and a motion of 4 units give a shift of -3: three quarters of the
            // step is still to be shown.
            lag.shift = (due - 1.0f) * step.motion;
            // The turn leads from the rotation after the step back to the interpolated one.
            // Applied to the current rotation, it keeps whatever code has changed since the step.
            lag.turn = glm::normalize(glm::slerp(step.before, step.after, due) * glm::conjugate(step.after));
            return true;
        }
    }
    return false;
}

Vec3 DrawnPoses::ShownPosition(const Transform& transform) const {
    Lag lag;
    if (!LagOf(transform, lag))
        return transform.Position();
    return lag.pivot + lag.shift + lag.turn * (transform.Position() - lag.pivot);
}

Quat DrawnPoses::ShownRotation(const Transform& transform) const {
    Lag lag;
    if (!LagOf(transform, lag))
        return transform.Rotation();
    return glm::normalize(lag.turn * transform.Rotation());
}

glm::mat4 DrawnPoses::ShownLocalToWorld(const Transform& transform) const {
    Lag lag;
    if (!LagOf(transform, lag))
        return transform.LocalToWorld();
    // Read from right to left: move the pivot to the origin, turn, then move back with the shift
    // added. This is the matrix form of ShownPosition.
    const glm::mat4 shown = glm::translate(glm::mat4(1.0f), lag.pivot + lag.shift) * glm::mat4_cast(lag.turn) *
                            glm::translate(glm::mat4(1.0f), -lag.pivot);
    return shown * transform.LocalToWorld();
}

}  // namespace engine
