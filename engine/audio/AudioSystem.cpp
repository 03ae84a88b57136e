/*
 * Passes the frame clock and any change of back end on to the audio sources that have registered.
 * A hook at the start of each frame advances the listed sources by unscaled time. The list holds
 * handles, not ownership, so every loop tests a handle before using it, and registering or
 * unregistering sweeps out the dead ones.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/assets/AssetCache.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : _world(world), _backend(std::make_unique<SilentAudioBackend>()) {
    _hook = world.AddHook(FrameStage::BeginFrame, [this] { Advance(); });
}

AudioSystem::~AudioSystem() {
    // The hook's callback captures this, so it must be gone before the object is.
    _world.RemoveHook(_hook);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        Log::Warning("AudioSystem: a back end of none is refused; the current one stays");
        return;
    }
    // Voices are stopped through the old back end while it still exists; the move below replaces
    // it.
    for (const Handle<AudioSource>& source : _sources)
        if (source)
            source->StopVoice(*_backend);
    _backend = std::move(backend);
    for (const Handle<AudioSource>& source : _sources)
        if (source)
            source->StartVoice(*_backend);
}

const std::shared_ptr<const PcmBuffer>& AudioSystem::Prepare(AudioClip& clip) {
    return clip.Prepare(_world.Service<AssetCache>().ContentRoot());
}

VoiceId AudioSystem::Register(AudioSource& source) {
    std::erase_if(_sources, [](const Handle<AudioSource>& s) { return !s; });
    _sources.emplace_back(source);
    // Ids count up from 1, which leaves 0 to mean a source without a voice.
    return _nextVoice++;
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase_if(_sources, [&](const Handle<AudioSource>& s) { return !s || s.Get() == &source; });
}

void AudioSystem::Advance() {
    const double seconds = _world.GetTime().UnscaledDeltaTime();
    // A source that ends here stops its voice, but none registers or unregisters: the list holds.
    for (const Handle<AudioSource>& source : _sources)
        if (source)
            source->Advance(seconds);
}

}  // namespace engine
