/*
 * Rebuilds the scope's container from empty through Configure, and fills components that turn out
 * to be Injectable.
 */
#include "engine/di/LifetimeScope.h"

namespace engine {

void LifetimeScope::Build() {
    _container = Container();
    Configure(_container);
}

void LifetimeScope::InjectInto(Component& component) const {
    if (auto* injectable = dynamic_cast<Injectable*>(&component))
        _container.Inject(*injectable);
}

}  // namespace engine
