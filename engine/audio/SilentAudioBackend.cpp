/*
 * Models voices as entries in a map: starting one creates or overwrites its entry, stopping erases
 * it, and the other calls change it in place. Each change that takes effect is also appended to
 * the command log, which grows until it is cleared. Calls for a voice that is not started change
 * nothing and log nothing.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

SilentAudioBackend::Voice* SilentAudioBackend::Known(VoiceId voice) {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

bool SilentAudioBackend::IsAudible(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused && v->gain > 0.0f;
}

// Logs the voice as it stands after the change; the position is 0 because only Start knows one.
void SilentAudioBackend::Record(AudioCommand::Kind kind, VoiceId voice, const Voice& state) {
    _commands.push_back({kind, voice, state.clip, 0.0, state.gain, state.loop});
}

void SilentAudioBackend::Start(const VoiceStart& start) {
    Voice& voice = _voices[start.voice];
    // Replaces the whole entry, so restarting a paused voice also clears its pause.
    voice = Voice{start.clip, false, start.loop, start.gain};
    _commands.push_back(
        {AudioCommand::Kind::Start, start.voice, start.clip, start.from, start.gain, start.loop});
}

void SilentAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Known(voice)) {
        // Recorded before the erase, which would leave v dangling.
        Record(AudioCommand::Kind::Stop, voice, *v);
        _voices.erase(voice);
    }
}

void SilentAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Known(voice)) {
        v->paused = true;
        Record(AudioCommand::Kind::Pause, voice, *v);
    }
}

void SilentAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = Known(voice)) {
        v->paused = false;
        Record(AudioCommand::Kind::Resume, voice, *v);
    }
}

void SilentAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Known(voice)) {
        v->gain = gain;
        Record(AudioCommand::Kind::SetGain, voice, *v);
    }
}

void SilentAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Known(voice)) {
        v->loop = loop;
        Record(AudioCommand::Kind::SetLoop, voice, *v);
    }
}

}  // namespace engine
