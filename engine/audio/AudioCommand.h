#pragma once

#include <string>

#include "engine/audio/VoiceStart.h"

namespace engine {

// One call a back end received, as the silent back end records it.
struct AudioCommand {
    enum class Kind { Start, Stop, Pause, Resume, SetGain, SetLoop };

    Kind kind = Kind::Start;
    VoiceId voice = 0;
    std::string clip;   // the voice's clip at the time of the call
    double from = 0.0;  // Start only
    float gain = 0.0f;  // Start, SetGain
    bool loop = false;  // Start, SetLoop

    bool operator==(const AudioCommand&) const = default;
};

const char* ToString(AudioCommand::Kind kind);

}  // namespace engine
