/*
 * Plays music and interface sounds through two audio sources and keeps their mute state in step
 * with the stored switches. The switch flags are copies of the settings store, refreshed at
 * creation and on each switch change. Music calls ignore the flags and rely on muting, while a
 * sound request is dropped when its switch is off. PauseMusic and UnPauseMusic are tied together
 * by one pause flag, which PlayMusicAudio clears.
 */
#include "game/manager/AudioManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/manager/GameSetting.h"

namespace Upright {

void AudioManager::ChangeCallback::Invoke(bool value) const {
    // Listeners are called from a copy, since one may add or remove listeners while it runs, and
    // that would invalidate iterators into the member list.
    const std::vector<Listener> listeners = _listeners;
    for (const Listener& listener : listeners)
        if (!listener.OwnerGone())
            listener.Invoke(value);
}

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
    t.Field("_musicSource", &AudioManager::_musicSource);
    t.Field("_musicAudio", &AudioManager::_musicAudio);
    t.Field("_soundSource", &AudioManager::_soundSource);
    t.Field("_buySuccessed", &AudioManager::_buySuccessed);
    t.Field("_click", &AudioManager::_click);
    t.Field("_clickFaile", &AudioManager::_clickFaile);
    t.Field("_clickSetting", &AudioManager::_clickSetting);
}

void AudioManager::OnCreate() {
    GetSettingAudio();
}

engine::AudioSource* AudioManager::PlaybackSource(const engine::Handle<engine::AudioSource>& source,
                                                  const char* field, bool& reported) {
    if (engine::AudioSource* found = source.Get())
        return found;
    // The flag belongs to one source and is not reset, so repeated playback calls log a single
    // warning.
    if (!reported)
        engine::Log::Warning(std::string("AudioManager: ") + field + " is not set; nothing plays on it");
    reported = true;
    return nullptr;
}

void AudioManager::GetSettingAudio() {
    _isMusicActive = GameSetting::MusicOn();
    _isSoundActive = GameSetting::SoundOn();
    if (_musicSource)
        _musicSource->SetMute(!_isMusicActive);
    if (_soundSource)
        _soundSource->SetMute(!_isSoundActive);
}

void AudioManager::MusicChange(bool isActive) {
    // The value comes from the store, not from isActive, so the store must be written before this
    // call. The argument only reaches the listeners.
    _isMusicActive = GameSetting::MusicOn();
    if (_musicSource)
        _musicSource->SetMute(!_isMusicActive);
    if (MusicChangeCallback.HasListeners())
        MusicChangeCallback.Invoke(isActive);
}

void AudioManager::SoundChange(bool isActive) {
    _isSoundActive = GameSetting::SoundOn();
    if (_soundSource)
        _soundSource->SetMute(!_isSoundActive);
    if (SoundChangeCallback.HasListeners())
        SoundChangeCallback.Invoke(isActive);
}

void AudioManager::PlayMusicAudio() {
    _isPause = false;
    engine::AudioSource* music = PlaybackSource(_musicSource, "_musicSource", _reportedMusicSource);
    if (!music)
        return;
    music->Stop();
    if (music->Clip() != _musicAudio)
        music->SetClip(_musicAudio);
    music->Play();
}

void AudioManager::PauseMusic(bool isStop) {
    // Recorded before the source is looked up. Only a real pause sets it: after PauseMusic(true)
    // it is false, so UnPauseMusic goes through PlayMusicAudio and starts over.
    _isPause = !isStop;
    engine::AudioSource* music = PlaybackSource(_musicSource, "_musicSource", _reportedMusicSource);
    if (!music)
        return;
    if (isStop)
        music->Stop();
    else
        music->Pause();
}

void AudioManager::UnPauseMusic() {
    if (!_isPause) {
        PlayMusicAudio();
        return;
    }
    if (engine::AudioSource* music = PlaybackSource(_musicSource, "_musicSource", _reportedMusicSource))
        music->UnPause();
}

void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    // Tested before the source lookup, so a missing source is not reported while sound is off.
    if (!_isSoundActive)
        return;
    engine::AudioSource* sound = PlaybackSource(_soundSource, "_soundSource", _reportedSoundSource);
    if (!sound)
        return;
    sound->Stop();
    sound->SetClip(clip);
    sound->Play();
}

}  // namespace Upright
