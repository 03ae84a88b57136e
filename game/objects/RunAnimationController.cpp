/*
 * Forwards a state name to the animator set in content, resolving the handle on each call; when it
 * yields none, the error names both the object and the state asked for, and nothing plays.
 */
#include "game/objects/RunAnimationController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"

namespace Upright {

void RunAnimationController::Describe(engine::TypeBuilder<RunAnimationController>& t) {
    t.Field("animator", &RunAnimationController::animator);
    t.Method("PlayAni", &RunAnimationController::PlayAni);
}

void RunAnimationController::PlayAni(const std::string& name) {
    engine::Animator* target = animator.Get();
    if (!target) {
        engine::Log::Error("RunAnimationController '" + Owner().Name() + "': no animator is set; '" + name +
                           "' does not play");
        return;
    }
    target->Play(name);
}

}  // namespace Upright
