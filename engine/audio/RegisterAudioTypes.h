#pragma once

namespace engine {

class TypeRegistry;

// Makes AudioClip (a data asset) with its ToneLayer records, AudioSource (a component) and the
// ClipWave enum (by value names) readable from content files.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
