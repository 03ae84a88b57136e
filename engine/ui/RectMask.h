#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace engine {

// Clips what the element's children draw, and where they can be touched, to the element's rectangle
// (its bounds on screen). The viewport of a scroll view carries one. No content fields.
class RectMask : public Component {
  public:
    static void Describe(TypeBuilder<RectMask>&) {}
};

}  // namespace engine
