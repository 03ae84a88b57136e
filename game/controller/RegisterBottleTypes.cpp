/*
 * Binds three component classes to the strings that identify them in content, so changing a string
 * here breaks content that still uses the old one.
 */
#include "game/controller/RegisterBottleTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/controller/BottleAudioController.h"
#include "game/controller/BottleController.h"
#include "game/manager/VibrationManager.h"

namespace Upright {

void RegisterBottleTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<BottleController>("BottleController");
    registry.RegisterComponent<BottleAudioController>("BottleAudioController");
    registry.RegisterComponent<VibrationManager>("VibrationManager");
}

}  // namespace Upright
