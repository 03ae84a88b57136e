#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Decoded or generated sound: interleaved float samples in [-1, 1].
struct PcmBuffer {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

}  // namespace engine
