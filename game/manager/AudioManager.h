#pragma once

#include <memory>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/events/GameEventListener.h"

namespace Upright {

// The game's music and interface sounds: one source loops the music, one plays interface sounds one
// at a time, each muted by its switch of the settings store (music, sound). The switches silence by
// muting, never by stopping, so music switched back on is heard at once where it has got to.
// Registered in the application scope for injection (Global).
//
// Content fields: _musicSource, _soundSource (audio sources), _musicAudio, _buySuccessed, _click,
// _clickFaile, _clickSetting (audio clips, e.g. {"asset": "audio/click"}).
class AudioManager : public engine::Component {
  public:
    // An event with a bool argument. A listener is an owner and its method, so the owner can remove
    // exactly what it added; listeners run synchronously, in the order they were added, and an owner
    // that has been destroyed is skipped.
    class ChangeCallback {
      public:
        using Listener = GameEventListener<bool>;
        void AddListener(const Listener& listener) { _listeners.push_back(listener); }
        void RemoveListener(const Listener& listener) { std::erase(_listeners, listener); }
        bool HasListeners() const { return !_listeners.empty(); }
        void Invoke(bool value) const;

      private:
        std::vector<Listener> _listeners;
    };

    static void Describe(engine::TypeBuilder<AudioManager>& t);

    bool IsMusicActive() const { return _isMusicActive; }
    bool IsSoundActive() const { return _isSoundActive; }

    // Reads both switches from the settings store and mutes the two sources to match.
    void GetSettingAudio();
    // Called by the settings screen right after it has stored the new switch value.
    void MusicChange(bool isActive);
    void SoundChange(bool isActive);

    // (Re)starts the music from its beginning.
    void PlayMusicAudio();
    // Pauses the music, or stops it when isStop.
    void PauseMusic(bool isStop);
    // Resumes paused music where it stopped; music that was not paused starts again.
    void UnPauseMusic();

    // With sound on, cuts off the sound playing and plays clip; with sound off, does nothing at all.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    void PlaySoundBuySuccessed() { PlaySound(_buySuccessed); }
    void PlaySoundUIClick() { PlaySound(_click); }
    void PlaySoundUIClickFaile() { PlaySound(_clickFaile); }
    void PlaySoundUIClickSetting() { PlaySound(_clickSetting); }

    // The named clips, for screens that pass them to PlaySound themselves.
    const std::shared_ptr<engine::AudioClip>& MusicAudio() const { return _musicAudio; }
    const std::shared_ptr<engine::AudioClip>& BuySuccessed() const { return _buySuccessed; }
    const std::shared_ptr<engine::AudioClip>& Click() const { return _click; }
    const std::shared_ptr<engine::AudioClip>& ClickFaile() const { return _clickFaile; }
    const std::shared_ptr<engine::AudioClip>& ClickSetting() const { return _clickSetting; }

    // Raised after the switch changed, with the new value.
    ChangeCallback SoundChangeCallback;
    ChangeCallback MusicChangeCallback;

  protected:
    void OnCreate() override;

  private:
    // The source for playback; a missing one is reported once and nothing plays on it.
    engine::AudioSource* PlaybackSource(const engine::Handle<engine::AudioSource>& source, const char* field,
                                        bool& reported);

    engine::Handle<engine::AudioSource> _musicSource;
    bool _isMusicActive = false;
    std::shared_ptr<engine::AudioClip> _musicAudio;
    bool _isPause = false;
    engine::Handle<engine::AudioSource> _soundSource;
    bool _isSoundActive = false;
    std::shared_ptr<engine::AudioClip> _buySuccessed;
    std::shared_ptr<engine::AudioClip> _click;
    std::shared_ptr<engine::AudioClip> _clickFaile;
    std::shared_ptr<engine::AudioClip> _clickSetting;

    bool _reportedMusicSource = false;
    bool _reportedSoundSource = false;
};

}  // namespace Upright
