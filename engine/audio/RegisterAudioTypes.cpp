/*
 * Ties the type names used in content to the C++ types behind them, in one call on the given
 * registry.
 */
#include "engine/audio/RegisterAudioTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    // The names come from this list alone, so a shape added to ClipWave needs its pair here too.
    registry.RegisterEnum<ClipWave>("ClipWave", {{"Sine", ClipWave::Sine},
                                                 {"Square", ClipWave::Square},
                                                 {"Triangle", ClipWave::Triangle},
                                                 {"Saw", ClipWave::Saw},
                                                 {"Noise", ClipWave::Noise}});
    registry.RegisterRecord<ToneLayer>("ToneLayer");
    registry.RegisterDataAsset<AudioClip>("AudioClip");
    registry.RegisterComponent<AudioSource>("AudioSource");
}

}  // namespace engine
