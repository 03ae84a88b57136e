#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/PcmBuffer.h"

namespace engine {

// One voice per audio source, for the whole life of the source.
using VoiceId = uint32_t;

// Everything a back end needs to start a voice.
struct VoiceStart {
    VoiceId voice = 0;
    std::string clip;                      // the clip's name, for logs
    std::shared_ptr<const PcmBuffer> pcm;  // never none
    double from = 0.0;                     // seconds into the clip
    bool loop = false;
    float gain = 1.0f;  // 0 while muted
};

}  // namespace engine
