#pragma once

#include <cstdint>

namespace engine {

// The sample layout the opened sound device mixes in: every chunk handed to the mixer is in it.
struct DeviceFormat {
    int sampleRate = 0;
    uint16_t sampleFormat = 0;  // an SDL audio format code
    int channels = 0;
    int bytesPerFrame = 0;
};

}  // namespace engine
