#pragma once

#include <memory>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/ContactReceiver.h"

namespace Upright {

class AudioObjectController;

// Contact sounds of a scenery object: _clipCollision when it starts touching an object tagged
// _planeTag, _clipStart on request (typically bound to an interactable object's callbacks). Sounds go
// through _audioObjCtrl, so they follow the sound switch. A missing clip skips its sound; a missing
// controller is an authoring fault, reported once, and keeps the object silent.
class PlayAudioCollision : public engine::Component, public engine::ContactReceiver {
  public:
    static void Describe(engine::TypeBuilder<PlayAudioCollision>& t);

    void PlayAudioStart();
    void StopAudio();
    void PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip);

    void OnContactBegin(const engine::Contact& contact) override;

  private:
    AudioObjectController* Controller();

    engine::Handle<AudioObjectController> _audioObjCtrl;
    std::shared_ptr<engine::AudioClip> _clipStart;
    std::shared_ptr<engine::AudioClip> _clipCollision;
    std::string _planeTag;
    bool _reportedController = false;
};

}  // namespace Upright
