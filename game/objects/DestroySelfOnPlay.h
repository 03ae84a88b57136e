#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace Upright {

// Marks an authoring helper that must not exist at run time: its object is destroyed on its first
// frame.
class DestroySelfOnPlay : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<DestroySelfOnPlay>&) {}

  protected:
    void OnStart() override;
};

}  // namespace Upright
