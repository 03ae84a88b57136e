#pragma once

#include <memory>

#include "engine/assets/TypeBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceStart.h"
#include "engine/core/Component.h"

namespace engine {

class AudioBackend;
class AudioSystem;

// Plays one clip at a time on a voice of its own. The source owns the playback state: stopped,
// playing or paused, and the position in the clip, which advances on real time while playing.
// Muting and volume change what is heard, never the state: a muted source goes on playing and is
// heard again, at its current position, when unmuted.
//
// Only a live source plays (Play on one that is not live is refused with a warning); a source that
// stops being live stops playing. Content fields: _clip, _mute, _loop, _volume (0 to 1) and
// _playOnEnable, which plays the clip each time the source becomes live.
class AudioSource : public Component {
  public:
    enum class State { Stopped, Playing, Paused };

    static void Describe(TypeBuilder<AudioSource>& t);

    // Starts the clip from its beginning, also when it is playing or paused. Without a clip, or with
    // one that has no sound, nothing plays.
    void Play();
    void Stop();
    // Holds a playing clip where it is; UnPause goes on from there. Both do nothing in other states.
    void Pause();
    void UnPause();

    State GetState() const { return _state; }
    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    // Seconds into the clip; 0 while stopped.
    double Time() const { return _time; }

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // Another clip stops the source first.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    // Clamped to [0, 1]; a value that is not a number is refused with a warning.
    void SetVolume(float volume);

    // The voice the back end knows this source by; 0 until the source is created.
    VoiceId Voice() const { return _voice; }

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;
    void Advance(double seconds);
    void StartVoice(AudioBackend& backend) const;
    void StopVoice(AudioBackend& backend) const;
    float Gain() const { return _mute ? 0.0f : _volume; }
    AudioBackend* Backend() const;

    std::shared_ptr<AudioClip> _clip;
    bool _mute = false;
    bool _loop = false;
    float _volume = 1.0f;
    bool _playOnEnable = false;

    State _state = State::Stopped;
    double _time = 0.0;
    std::shared_ptr<const PcmBuffer> _pcm;  // what the voice plays while not stopped
    VoiceId _voice = 0;
    AudioSystem* _system = nullptr;
};

}  // namespace engine
