/*
 * Plays clips on the bottle's audio source, with PlaySound as the single path behind the four
 * sound calls. OnCreate has to run first, since it injects the manager that IsSoundActive asks.
 */
#include "game/controller/BottleAudioController.h"

#include "engine/core/Log.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/AudioManager.h"

namespace Upright {

void BottleAudioController::Describe(engine::TypeBuilder<BottleAudioController>& t) {
    t.Field("_audioManager", &BottleAudioController::_audioManager);
    t.Field("_bottleAudioSource", &BottleAudioController::_bottleAudioSource);
    t.Field("_jump1", &BottleAudioController::_jump1);
    t.Field("_jump2", &BottleAudioController::_jump2);
    t.Field("_die", &BottleAudioController::_die);
    t.Field("_win", &BottleAudioController::_win);
}

void BottleAudioController::DeclareInjected(engine::Injector& in) {
    if (!_audioManager)
        in.Fill(_audioManager);
}

void BottleAudioController::OnCreate() {
    Inject(*this, GameScope::Global);
}

void BottleAudioController::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = _bottleAudioSource.Get();
    if (!source) {
        // The flag limits the warning to one per bottle; without it each jump would log again.
        if (!_reportedSource)
            engine::Log::Warning(
                "BottleAudioController: _bottleAudioSource is not set; the bottle is silent");
        _reportedSource = true;
        return;
    }
    // Stays ahead of the switch check, because the return there would otherwise leave the old clip
    // running.
    source->Stop();
    if (!IsSoundActive())
        return;
    source->SetClip(clip);
    source->Play();
}

bool BottleAudioController::IsSoundActive() {
    if (AudioManager* manager = _audioManager.Get())
        return manager->IsSoundActive();
    if (!_reportedManager)
        engine::Log::Warning("BottleAudioController: _audioManager is not set; sound counts as off");
    // Separate from _reportedSource, so one missing reference does not hide the warning about the
    // other.
    _reportedManager = true;
    return false;
}

}  // namespace Upright
