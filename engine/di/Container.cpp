/*
 * Fills a target by handing it an injector bound to this container.
 */
#include "engine/di/Container.h"

#include "engine/di/Injector.h"

namespace engine {

void Container::Inject(Injectable& target) const {
    Injector injector(*this);
    target.DeclareInjected(injector);
}

}  // namespace engine
