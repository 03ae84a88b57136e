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

// The bottle's four sounds on its own audio source, one at a time: a new sound cuts off the one
// playing. Sounds play only while the player's sound switch (AudioManager::IsSoundActive) is on; with
// it off a sound still silences the one playing. The audio manager is injected from the Global scope
// when the field is not set in the file (a prefab cannot name the scene's manager); without one the
// switch reads as off.
//
// Content fields: _audioManager, _bottleAudioSource, _jump1, _jump2, _die, _win.
class BottleAudioController : public engine::Component, public engine::Injectable {
  public:
    static void Describe(engine::TypeBuilder<BottleAudioController>& t);
    void DeclareInjected(engine::Injector& in) override;

    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    // First jump and toaster launch.
    void PlaySoundJump1() { PlaySound(_jump1); }
    // Double jump.
    void PlaySoundJump2() { PlaySound(_jump2); }
    // Touching the floor.
    void PlaySoundDie() { PlaySound(_die); }
    // Landing on the finish.
    void PlaySoundWin() { PlaySound(_win); }

    const std::shared_ptr<engine::AudioClip>& Win() const { return _win; }

  protected:
    void OnCreate() override;

  private:
    bool IsSoundActive();

    engine::Handle<AudioManager> _audioManager;
    engine::Handle<engine::AudioSource> _bottleAudioSource;
    std::shared_ptr<engine::AudioClip> _jump1;
    std::shared_ptr<engine::AudioClip> _jump2;
    std::shared_ptr<engine::AudioClip> _die;
    std::shared_ptr<engine::AudioClip> _win;

    bool _reportedSource = false;
    bool _reportedManager = false;
};

}  // namespace Upright
