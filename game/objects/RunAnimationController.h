#pragma once

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

namespace Upright {

// Starts an animation state by name, for content bindings (an interactable object's callbacks).
// Content field: animator. A missing animator is an authoring fault: logged with the object's name.
class RunAnimationController : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<RunAnimationController>& t);

    // Starts the state called name on the animator at once, from its beginning.
    void PlayAni(const std::string& name);

  private:
    engine::Handle<engine::Animator> animator;
};

}  // namespace Upright
