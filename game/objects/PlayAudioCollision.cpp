/*
 * Plays one clip on request and another when contact begins with an object that bears _planeTag.
 * Both pass through PlayAudioClip, and it and StopAudio get their target from Controller(), which
 * may return null. PlayAudioStart and StopAudio are also registered by name.
 */
#include "game/objects/PlayAudioCollision.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact.h"
#include "game/objects/AudioObjectController.h"

namespace Upright {

void PlayAudioCollision::Describe(engine::TypeBuilder<PlayAudioCollision>& t) {
    t.Field("_audioObjCtrl", &PlayAudioCollision::_audioObjCtrl);
    t.Field("_clipStart", &PlayAudioCollision::_clipStart);
    t.Field("_clipCollision", &PlayAudioCollision::_clipCollision);
    t.Field("_planeTag", &PlayAudioCollision::_planeTag);
    t.Method("PlayAudioStart", &PlayAudioCollision::PlayAudioStart);
    t.Method("StopAudio", &PlayAudioCollision::StopAudio);
}

AudioObjectController* PlayAudioCollision::Controller() {
    AudioObjectController* controller = _audioObjCtrl.Get();
    // Reported once per component, however many sounds are asked for. The handle is read on each
    // call, so a controller set later is used.
    if (!controller && !_reportedController) {
        _reportedController = true;
        engine::Log::Error("PlayAudioCollision '" + Owner().Name() +
                           "': no audio controller is set; it stays silent");
    }
    return controller;
}

void PlayAudioCollision::PlayAudioStart() {
    PlayAudioClip(_clipStart);
}

void PlayAudioCollision::StopAudio() {
    if (AudioObjectController* controller = Controller())
        controller->StopAudio();
}

void PlayAudioCollision::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip) {
    // Tested before the controller, so an unset clip is skipped without reporting a missing
    // controller.
    if (!clip)
        return;
    if (AudioObjectController* controller = Controller())
        controller->PlayAudioClip(clip);
}

void PlayAudioCollision::OnContactBegin(const engine::Contact& contact) {
    if (contact.OtherTag() == _planeTag)
        PlayAudioClip(_clipCollision);
}

}  // namespace Upright
