#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Upright {

// Lets its object ride along with a moving transform by becoming its child: the bottle uses it on
// moving platforms.
class FollowTarget : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<FollowTarget>& t);

    // Re-parents this object under target, or under _defaultParrent when target is none, keeping its
    // world position, rotation and scale. With no default parent set (or one destroyed since) the
    // object becomes a root of its scene. A target inside this object's own subtree is refused with
    // an error and the object stays where it is.
    void SetFollow(engine::Transform* target);

  private:
    engine::Handle<engine::SceneObject> _defaultParrent;
};

}  // namespace Upright
