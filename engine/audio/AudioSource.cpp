/*
 * Keeps the playback state of one voice and passes each change to the back end. OnCreate must run
 * first, since it fetches the AudioSystem and the voice id that later calls use. Advance moves the
 * position by the seconds it is given and decides when a clip ends, without asking the back end.
 * While the source is playing or paused, _system and _pcm are both set, and several methods rely
 * on that without checking.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("_clip", &AudioSource::_clip);
    t.Field("_mute", &AudioSource::_mute);
    t.Field("_loop", &AudioSource::_loop);
    t.Field("_volume", &AudioSource::_volume);
    t.Field("_playOnEnable", &AudioSource::_playOnEnable);
}

void AudioSource::OnCreate() {
    _system = &GetWorld().Service<AudioSystem>();
    _voice = _system->Register(*this);
    // The negated test also catches NaN, for which both comparisons are false. A volume of 1.5
    // becomes 1, -0.2 becomes 0 and NaN becomes 1.
    if (!(_volume >= 0.0f && _volume <= 1.0f)) {
        const float used = std::isnan(_volume) ? 1.0f : std::clamp(_volume, 0.0f, 1.0f);
        std::ostringstream message;
        message << "AudioSource on '" << Owner().Name() << "': _volume " << _volume
                << " lies outside 0 to 1; " << used << " is used";
        Log::Warning(message.str());
        _volume = used;
    }
}

void AudioSource::OnEnable() {
    if (_playOnEnable)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Must come before _system is cleared: after that Backend() returns null and the voice would
    // not be told to stop.
    Stop();
    if (_system)
        _system->Unregister(*this);
    _system = nullptr;
}

AudioBackend* AudioSource::Backend() const {
    return _system ? &_system->Backend() : nullptr;
}

void AudioSource::Play() {
    if (!IsLive() || !_system) {
        Log::Warning("AudioSource on '" + Owner().Name() + "': a source that is not active cannot play");
        return;
    }
    // Playing again restarts from the beginning. Stopping before the clip is checked means that a
    // source without a clip also falls silent.
    Stop();
    if (!_clip)
        return;
    std::shared_ptr<const PcmBuffer> pcm = _system->Prepare(*_clip);
    // A clip of no length never starts, so Advance cannot divide by a zero length when it wraps a
    // loop.
    if (pcm->Seconds() <= 0.0)
        return;
    _pcm = std::move(pcm);
    _state = State::Playing;
    _time = 0.0;
    StartVoice(*Backend());
}

void AudioSource::Stop() {
    if (_state == State::Stopped)
        return;
    _state = State::Stopped;
    _time = 0.0;
    if (AudioBackend* backend = Backend())
        StopVoice(*backend);
    _pcm.reset();
}

void AudioSource::Pause() {
    if (_state != State::Playing)
        return;
    _state = State::Paused;
    Backend()->Pause(_voice);
}

void AudioSource::UnPause() {
    if (_state != State::Paused)
        return;
    _state = State::Playing;
    Backend()->Resume(_voice);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves it playing; a different one stops the voice and waits for
    // the next Play.
    if (clip == _clip)
        return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetMute(bool mute) {
    if (mute == _mute)
        return;
    _mute = mute;
    // A stopped voice needs no message, because StartVoice sends the current gain when it next
    // plays.
    if (_state != State::Stopped)
        Backend()->SetGain(_voice, Gain());
}

void AudioSource::SetLoop(bool loop) {
    if (loop == _loop)
        return;
    _loop = loop;
    if (_state != State::Stopped)
        Backend()->SetLoop(_voice, _loop);
}

void AudioSource::SetVolume(float volume) {
    // Must precede the clamp, which lets NaN through.
    if (std::isnan(volume)) {
        Log::Warning("AudioSource on '" + Owner().Name() + "': a volume that is not a number is refused");
        return;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == _volume)
        return;
    _volume = volume;
    if (_state != State::Stopped)
        Backend()->SetGain(_voice, Gain());
}

void AudioSource::Advance(double seconds) {
    if (_state != State::Playing)
        return;
    _time += seconds;
    const double length = _pcm->Seconds();
    if (_time < length)
        return;
    if (_loop)
        _time = std::fmod(_time, length);
    else
        Stop();
}

// Starts at _time and not at zero, so a voice already under way can be handed to a back end at its
// current position.
void AudioSource::StartVoice(AudioBackend& backend) const {
    if (_state == State::Stopped)
        return;
    backend.Start({_voice, _clip ? _clip->Name() : std::string(), _pcm, _time, _loop, Gain()});
    // Pause has to follow Start, since a back end ignores calls for a voice it does not know.
    if (_state == State::Paused)
        backend.Pause(_voice);
}

void AudioSource::StopVoice(AudioBackend& backend) const {
    backend.Stop(_voice);
}

}  // namespace engine
