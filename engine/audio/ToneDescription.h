#pragma once

#include <vector>

#include "engine/audio/ClipWave.h"

namespace engine {

// What a generated clip sounds like: a sequence of notes of equal length, one wave shape, one
// loudness. A frequency of 0 is a rest.
struct ToneDescription {
    ClipWave wave = ClipWave::Sine;
    std::vector<float> notes;  // Hz
    double noteLength = 0.1;   // seconds per note
    float amplitude = 0.5f;    // peak, 0 to 1
    int sampleRate = 22050;
};

}  // namespace engine
