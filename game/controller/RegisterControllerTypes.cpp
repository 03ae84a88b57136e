/*
 * Binds two component classes to their content names; the strings must stay in step with the
 * content that uses them.
 */
#include "game/controller/RegisterControllerTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/controller/CinemachineCameraLock.h"
#include "game/controller/FollowTarget.h"

namespace Upright {

void RegisterControllerTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<FollowTarget>("FollowTarget");
    registry.RegisterComponent<CinemachineCameraLock>("CinemachineCameraLock");
}

}  // namespace Upright
