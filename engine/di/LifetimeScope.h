#pragma once

#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace engine {

// A component that owns a container. Its creation step builds the container by calling Configure,
// so deriving scopes register their instances there and then do their own creation work.
class LifetimeScope : public Component {
  public:
    // Components ask for injection in their creation step, so a scene creates its scope first.
    static constexpr bool kCreatedFirstInScene = true;

    const Container& GetContainer() const { return _container; }

    // Fills an object's declared fields; components that are not Injectable have nothing to fill.
    void InjectInto(Component& component) const;
    void InjectInto(Injectable& object) const { _container.Inject(object); }

  protected:
    virtual void Configure(Container& builder) = 0;
    void OnCreate() override { Build(); }
    void Build();

  private:
    Container _container;
};

}  // namespace engine
