/*
 * Reaches transform and world through the owning object, and has the world refresh the component
 * when its enabled flag really changes; while the owner is under construction only the flag is
 * stored.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

World& Component::GetWorld() const {
    return _owner->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    World& world = GetWorld();
    if (!_owner->_underConstruction)
        world.RefreshComponent(*this, _owner->ActiveInHierarchy());
}

}  // namespace engine
