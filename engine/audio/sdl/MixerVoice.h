#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/sdl/ConvertedPcm.h"

namespace engine {

// One voice on one mixer channel. The mixer reads the chunk on its audio thread, so the samples a
// chunk points into are replaced or freed only after the channel is halted.
//
// The mixer does not say where a channel is; the voice keeps that on the process clock (time since
// the start, less the time spent paused), which is what a change of looping restarts from. A start
// part way into a looping clip plays a copy rotated to begin there, so that each pass after the
// first still covers the whole clip.
class MixerVoice {
  public:
    explicit MixerVoice(int channel) : _channel(channel) {}
    ~MixerVoice() { Halt(); }
    MixerVoice(const MixerVoice&) = delete;
    MixerVoice& operator=(const MixerVoice&) = delete;

    int Channel() const { return _channel; }

    // False, with the mixer's message in SDL's error, when the channel refuses the chunk.
    bool Play(std::shared_ptr<const ConvertedPcm> pcm, int sampleRate, int bytesPerFrame, double from,
              bool loop);
    void Halt();
    void Pause();
    void Resume();
    void SetGain(float gain);
    // Restarts the voice at the place it has reached, looping or not.
    void SetLoop(bool loop);

  private:
    bool StartAt(size_t frame);
    // Frames played since the voice started, paused time left out.
    size_t Played() const;
    size_t Position() const;
    static uint64_t Now();

    int _channel;
    std::shared_ptr<const ConvertedPcm> _pcm;
    std::vector<uint8_t> _rotated;
    Mix_Chunk _chunk{};
    int _sampleRate = 0;
    int _bytesPerFrame = 0;
    bool _loop = false;
    bool _paused = false;
    bool _restartOnResume = false;
    size_t _startFrame = 0;
    uint64_t _startedAt = 0;
    uint64_t _pausedAt = 0;
    uint64_t _pausedFor = 0;
};

}  // namespace engine
