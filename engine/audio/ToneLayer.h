#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/audio/ClipWave.h"

namespace engine {

// One voice of a generated clip: a run of notes on one wave shape, every note shaped alike. The
// layers of a clip sound together and add up, so a chord is a layer per chord tone and a tune is a
// bass layer, a chord layer or three and a melody layer of equal length.
//
// A note's loudness rises over `attack`, falls over `decay` to `sustain` (a share of the peak) and
// holds there; it fades out over the last `release` seconds of the note, so every note ends in
// silence inside its own length and a clip of whole notes loops without a click. Attack and release
// are never shorter than a few milliseconds. Its pitch glides `bend` semitones from its start to its
// end (up when positive) and wavers `vibratoDepth` semitones `vibratoRate` times a second. A
// two-pole low-pass filter, open when `lowPass` is 0, softens bright waves and colours noise; its
// cutoff glides to `lowPassEnd` over each note when that is set.
struct ToneLayer {
    static void Describe(TypeBuilder<ToneLayer>& t) {
        t.Field("_wave", &ToneLayer::wave);
        t.Field("_notes", &ToneLayer::notes);
        t.Field("_beats", &ToneLayer::beats);
        t.Field("_noteLength", &ToneLayer::noteLength);
        t.Field("_start", &ToneLayer::start);
        t.Field("_amplitude", &ToneLayer::amplitude);
        t.Field("_attack", &ToneLayer::attack);
        t.Field("_decay", &ToneLayer::decay);
        t.Field("_sustain", &ToneLayer::sustain);
        t.Field("_release", &ToneLayer::release);
        t.Field("_bend", &ToneLayer::bend);
        t.Field("_vibratoRate", &ToneLayer::vibratoRate);
        t.Field("_vibratoDepth", &ToneLayer::vibratoDepth);
        t.Field("_lowPass", &ToneLayer::lowPass);
        t.Field("_lowPassEnd", &ToneLayer::lowPassEnd);
    }

    ClipWave wave = ClipWave::Sine;
    std::vector<float> notes;  // Hz; 0 is a rest
    std::vector<float> beats;  // each note's length in note lengths; empty: one each
    double noteLength = 0.2;   // seconds
    double start = 0.0;        // seconds after the clip's start
    float amplitude = 0.5f;    // peak, 0 to 1

    double attack = 0.005;  // seconds
    double decay = 0.0;     // seconds
    float sustain = 1.0f;   // 0 to 1
    double release = 0.005;

    float bend = 0.0f;          // semitones over each note
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // semitones
    float lowPass = 0.0f;       // Hz; 0: open
    float lowPassEnd = 0.0f;    // Hz; 0: as lowPass

    bool operator==(const ToneLayer&) const = default;
};

}  // namespace engine
