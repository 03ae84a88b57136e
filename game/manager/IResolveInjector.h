#pragma once

#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace Upright {

// Fills the injection-marked fields of scene components and plain objects.
class IResolveInjector {
  public:
    virtual ~IResolveInjector() = default;
    virtual void Inject(engine::Component& component) = 0;
    virtual void Inject(engine::Injectable& object) = 0;
};

}  // namespace Upright
