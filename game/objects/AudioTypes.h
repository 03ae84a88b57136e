#pragma once

namespace engine {
class TypeRegistry;
}

namespace Upright {

// Makes the audio types readable from content files: the engine's (AudioClip, AudioSource, ClipWave)
// and AudioObjectController. AudioManager is registered with the other managers.
void RegisterAudioTypes(engine::TypeRegistry& registry);

}  // namespace Upright
