#pragma once

#include "engine/audio/VoiceStart.h"

namespace engine {

// Where sound goes: a sound card, or nowhere. Audio sources keep the playback state (what plays,
// where it is, paused or not) and tell the back end each change as it happens; the back end only
// renders it. Calls come from the main thread. A call for a voice the back end does not know (never
// started, or stopped) is ignored.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // (Re)starts the voice with a clip; a voice that was playing something else stops first.
    virtual void Start(const VoiceStart& start) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
};

}  // namespace engine
