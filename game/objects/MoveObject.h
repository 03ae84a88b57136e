#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace Upright {

// Slides its object along world x at a constant speed (units per second, scaled game time); a
// negative speed moves toward smaller x. Content field: speed.
class MoveObject : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<MoveObject>& t);

    float speed = 1.0f;

  protected:
    void OnUpdate() override;
};

}  // namespace Upright
