/*
 * Registers the engine's audio types, then the game's component; the engine:: qualifier keeps the
 * call from recursing into this function.
 */
#include "game/objects/AudioTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "game/objects/AudioObjectController.h"

namespace Upright {

void RegisterAudioTypes(engine::TypeRegistry& registry) {
    engine::RegisterAudioTypes(registry);
    registry.RegisterComponent<AudioObjectController>("AudioObjectController");
}

}  // namespace Upright
