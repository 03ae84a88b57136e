#pragma once

#include "engine/di/LifetimeScope.h"
#include "game/manager/IResolveInjector.h"

namespace Upright {

// A container scope that serves injection requests from its own container.
class BaseLifetimeScope : public engine::LifetimeScope, public IResolveInjector {
  public:
    void Inject(engine::Component& component) override { InjectInto(component); }
    void Inject(engine::Injectable& object) override { InjectInto(object); }
};

}  // namespace Upright
