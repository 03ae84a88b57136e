#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {

class AudioClip;
class AudioSource;

// The world's sound: the back end (silent unless the application installs another), the voices of
// the audio sources, and their playback clock. Playback runs on real time, so a time scale of 0
// (a paused game) does not hold sound back; each source's position advances at the beginning of
// every frame by the real time that passed since the last one.
class AudioSystem : public WorldService {
  public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    AudioBackend& Backend() { return *_backend; }
    // Replaces the back end; voices that are playing or paused go on in the new one from where they
    // are. None is refused with a warning.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // The clip's samples, made on first use; WAV files are read from the assets' content root.
    const std::shared_ptr<const PcmBuffer>& Prepare(AudioClip& clip);

  private:
    friend class AudioSource;
    VoiceId Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Advance();

    World& _world;
    World::HookId _hook;
    std::unique_ptr<AudioBackend> _backend;
    std::vector<Handle<AudioSource>> _sources;
    VoiceId _nextVoice = 1;
};

}  // namespace engine
