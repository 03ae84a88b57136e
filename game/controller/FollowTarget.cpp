/*
 * Following is done purely by re-parenting, so nothing here runs per frame: the scene hierarchy
 * carries the object along.
 */
#include "game/controller/FollowTarget.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Upright {

void FollowTarget::Describe(engine::TypeBuilder<FollowTarget>& t) {
    t.Field("_defaultParrent", &FollowTarget::_defaultParrent);
}

void FollowTarget::SetFollow(engine::Transform* target) {
    engine::SceneObject* parent = target ? &target->Owner() : _defaultParrent.Get();
    // Passing true keeps the world pose across the switch.
    Owner().SetParent(parent, true);
}

}  // namespace Upright
