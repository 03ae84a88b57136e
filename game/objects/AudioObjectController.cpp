/*
 * Plays one object's sounds on its audio source, subject to the sound switch of the injected
 * AudioManager. OnCreate subscribes to the manager and OnDestroy unsubscribes; in between, play
 * calls ask the manager for the current state, while the listener adjusts the mute as the switch
 * changes. A missing manager counts as sound off, and a missing source turns the call into a
 * no-op.
 */
#include "game/objects/AudioObjectController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/events/GameEventListener.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/AudioManager.h"

namespace Upright {
namespace {

// Shared by OnCreate and OnDestroy so that adding and removing name the same method on the same
// controller.
GameEventListener<bool> ChangeListener(AudioObjectController* controller) {
    return GameEventListener<bool>::Of<&AudioObjectController::AudioManagerChange>(controller);
}

}  // namespace

void AudioObjectController::Describe(engine::TypeBuilder<AudioObjectController>& t) {
    t.Field("_audioSource", &AudioObjectController::_audioSource);
}

void AudioObjectController::DeclareInjected(engine::Injector& in) {
    in.Fill(_audioManager);
}

void AudioObjectController::OnCreate() {
    Inject(*this, GameScope::Global);
    if (AudioManager* manager = _audioManager.Get()) {
        manager->SoundChangeCallback.AddListener(ChangeListener(this));
        return;
    }
    engine::Log::Warning("AudioObjectController on '" + Owner().Name() +
                         "': no AudioManager was injected; the object's sounds stay silent");
}

void AudioObjectController::OnDestroy() {
    if (AudioManager* manager = _audioManager.Get())
        manager->SoundChangeCallback.RemoveListener(ChangeListener(this));
}

bool AudioObjectController::IsSoundActive() const {
    const AudioManager* manager = _audioManager.Get();
    return manager && manager->IsSoundActive();
}

engine::AudioSource* AudioObjectController::Source() {
    if (engine::AudioSource* source = _audioSource.Get())
        return source;
    // Every call without a source ends up here, so the flag limits the warning to one per
    // controller.
    if (!_reportedSource)
        engine::Log::Warning("AudioObjectController on '" + Owner().Name() + "': _audioSource is not set");
    _reportedSource = true;
    return nullptr;
}

void AudioObjectController::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!IsSoundActive())
        return;
    if (engine::AudioSource* source = Source()) {
        source->Stop();
        source->SetClip(clip);
        source->Play();
    }
}

void AudioObjectController::PlayAudio() {
    if (!IsSoundActive())
        return;
    if (engine::AudioSource* source = Source()) {
        source->Stop();
        source->Play();
    }
}

void AudioObjectController::StopAudio() {
    // Not gated by the switch: a source can also be stopped while sound is off.
    if (engine::AudioSource* source = Source())
        source->Stop();
}

void AudioObjectController::AudioManagerChange(bool isActive) {
    engine::AudioSource* source = Source();
    if (!source)
        return;
    source->SetMute(!isActive);
    // A source that does not loop is only unmuted; its sound waits for the next play call.
    if (isActive && source->Loop())
        source->Play();
}

}  // namespace Upright
