#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/sdl/DeviceFormat.h"

namespace engine {

// Plays voices through SDL2_mixer: one mixer channel per voice, each clip converted once to the
// device's format. Opens the sound card; when there is none it falls back to SDL's dummy driver (the
// game runs silently at the same pace) and says so in `note`.
//
// The mixer is one per process: while a back end is open, a second Open is refused. Start part way
// into a clip plays from there; SetLoop on a playing voice restarts it at the place it has reached
// (kept on the process clock, so within a few milliseconds of what is heard). All calls come from
// the main thread; the mixer's own thread only reads chunks, which are freed after their channel
// has been halted.
class MixerAudioBackend : public AudioBackend {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBufferFrames = 1024;  // about 23 ms at 44100 Hz

    // None, with a message, when not even the dummy driver opens.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error, std::string& note);
    ~MixerAudioBackend() override;

    void Start(const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;

    // What the device opened with.
    const DeviceFormat& Format() const;
    // The name of the SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& Driver() const;
    // Voices started and not stopped.
    size_t ActiveVoices() const;

  private:
    MixerAudioBackend();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
