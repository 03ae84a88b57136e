#pragma once

#include <memory>

#include "engine/assets/TypeBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"

namespace Upright {

class AudioManager;

// A level object's own sounds: plays them on the object's audio source only while the sound switch
// is on, and follows the switch as it changes (a looping sound starts again when sound comes back).
// The audio manager is injected from the Global scope when the controller is created; without one the
// controller stays silent and says so once. Content field: _audioSource.
class AudioObjectController : public engine::Component, public engine::Injectable {
  public:
    static void Describe(engine::TypeBuilder<AudioObjectController>& t);
    void DeclareInjected(engine::Injector& in) override;

    // With sound on: stops the source and plays clip on it.
    void PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip);
    // With sound on: plays the source's clip again from its beginning.
    void PlayAudio();
    void StopAudio();
    // Listener of the audio manager's SoundChangeCallback.
    void AudioManagerChange(bool isActive);

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    bool IsSoundActive() const;
    // The object's source; a missing one is reported once.
    engine::AudioSource* Source();

    engine::Handle<AudioManager> _audioManager;
    engine::Handle<engine::AudioSource> _audioSource;
    bool _reportedSource = false;
};

}  // namespace Upright
