#pragma once

#include "game/objects/InteractableObject.h"

namespace Upright {

// A plain block: lands the bottle and does nothing beyond the common object life.
class BoxObject : public InteractableObject {
  public:
    static void Describe(engine::TypeBuilder<BoxObject>& t) { t.Inherit<InteractableObject>(); }
};

}  // namespace Upright
