#pragma once

#include <string>

#include "engine/assets/LoadResult.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/ToneDescription.h"

namespace engine {

// Renders a ToneDescription into mono samples. A simple tone is one layer whose notes fade in and out
// over a few milliseconds, so that note boundaries and loop points do not click. Layers are added
// sample by sample and the sum is clipped to [-1, 1]. Rendering is deterministic: noise comes from a
// generator of the synth's own, seeded per layer.
class ToneSynth {
  public:
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 48000;
    static constexpr double kMaxSeconds = 60.0;
    static constexpr float kMaxFrequency = 20000.0f;
    static constexpr size_t kMaxLayers = 16;
    static constexpr float kMaxBend = 48.0f;          // semitones, either way
    static constexpr float kMaxVibratoRate = 40.0f;   // Hz
    static constexpr float kMaxVibratoDepth = 12.0f;  // semitones
    static constexpr float kMinLowPass = 20.0f;       // Hz

    // Why the tone description cannot be rendered, or "" when it can.
    static std::string Problem(const ToneDescription& recipe);
    static LoadResult<PcmBuffer> Render(const ToneDescription& recipe);
};

}  // namespace engine
