#pragma once

#include <vector>

#include "engine/audio/ClipWave.h"
#include "engine/audio/ToneLayer.h"

namespace engine {

// What a generated clip sounds like. Either a simple tone: a sequence of notes of equal length, one
// wave shape, one loudness (a frequency of 0 is a rest); or layers that sound together (ToneLayer),
// in which case the description's own notes stay empty.
struct ToneDescription {
    ClipWave wave = ClipWave::Sine;
    std::vector<float> notes;  // Hz
    double noteLength = 0.1;   // seconds per note
    float amplitude = 0.5f;    // peak, 0 to 1
    int sampleRate = 22050;
    std::vector<ToneLayer> layers;

    bool operator==(const ToneDescription&) const = default;
};

}  // namespace engine
