/*
 * Destroys the whole owner object, not just this component, from OnStart.
 */
#include "game/objects/DestroySelfOnPlay.h"

#include "engine/core/World.h"

namespace Upright {

void DestroySelfOnPlay::OnStart() {
    GetWorld().Destroy(Owner());
}

}  // namespace Upright
