#pragma once

#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCommand.h"

namespace engine {

// The back end of headless runs and tests: plays nothing, but keeps what each voice is doing and a
// log of every call, so that a test can tell what would be heard.
class SilentAudioBackend : public AudioBackend {
  public:
    struct Voice {
        std::string clip;
        bool paused = false;
        bool loop = false;
        float gain = 1.0f;
    };

    void Start(const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;

    // The voice while it is started (playing or paused), else none.
    const Voice* Find(VoiceId voice) const;
    // Started, not paused and not silent.
    bool IsAudible(VoiceId voice) const;
    size_t ActiveVoices() const { return _voices.size(); }

    const std::vector<AudioCommand>& Commands() const { return _commands; }
    void ClearCommands() { _commands.clear(); }

  private:
    Voice* Known(VoiceId voice);
    void Record(AudioCommand::Kind kind, VoiceId voice, const Voice& state);

    std::map<VoiceId, Voice> _voices;
    std::vector<AudioCommand> _commands;
};

}  // namespace engine
