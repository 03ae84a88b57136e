#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays voices through SDL2_mixer: one mixer channel per voice, each clip converted once to the
// device's format. Opens the sound card; when there is none it falls back to SDL's dummy driver (the
// game runs silently at the same pace) and says so in `note`.
class MixerAudioBackend : public AudioBackend {
  public:
    // None, with a message, when not even the dummy driver opens.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error, std::string& note);
    ~MixerAudioBackend() override;

    void Start(const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;

  private:
    MixerAudioBackend();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
