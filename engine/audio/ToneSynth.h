#pragma once

#include <string>

#include "engine/assets/LoadResult.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/ToneDescription.h"

namespace engine {

// Renders a ToneDescription into mono samples. Every note fades in and out over a few milliseconds so that
// note boundaries and loop points do not click.
class ToneSynth {
  public:
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 48000;
    static constexpr double kMaxSeconds = 60.0;
    static constexpr float kMaxFrequency = 20000.0f;

    // Why the tone description cannot be rendered, or "" when it can.
    static std::string Problem(const ToneDescription& recipe);
    static LoadResult<PcmBuffer> Render(const ToneDescription& recipe);

  private:
    static float Sample(ClipWave wave, double phase, unsigned& noise);
};

}  // namespace engine
