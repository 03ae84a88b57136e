/*
 * Renders small recipes with ToneSynth and measures the samples, without comparing against stored
 * sound. The helpers at the top build recipes, either with notes of their own or as layers, and
 * turn stretches of samples into numbers: peak for loudness, sign changes for pitch, roughness for
 * brightness. The recipes they build use 8000 samples a second, so 0.1 s is 800 samples and the
 * index ranges in the tests follow from that. The last test lists recipes that must be refused,
 * each with a part of the expected message.
 */
#include "engine/audio/ToneSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"

namespace {

using engine::ClipWave;
using engine::ToneDescription;
using engine::ToneSynth;

// Builds the plain form of a recipe, with its notes on the recipe itself and no layers.
ToneDescription Tone(ClipWave wave, std::vector<float> notes, double noteLength = 0.1) {
    ToneDescription recipe;
    recipe.wave = wave;
    recipe.notes = std::move(notes);
    recipe.noteLength = noteLength;
    recipe.amplitude = 0.5f;
    recipe.sampleRate = 8000;
    return recipe;
}

// Looks at the half-open range from `from` up to but not including `to`, as the other measures do,
// so neighbouring stretches do not overlap.
float Peak(const std::vector<float>& samples, size_t from, size_t to) {
    float peak = 0.0f;
    for (size_t i = from; i < to; ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// Counts changes of sign, about two per cycle of a simple wave. Zero counts as positive, so a
// silent stretch has no crossings.
int Crossings(const std::vector<float>& samples, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
    return crossings;
}

// How much a stretch changes from sample to sample: high for bright sound, low for dull.
double Roughness(const std::vector<float>& samples, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from + 1; i < to; ++i)
        sum += std::abs(samples[i] - samples[i - 1]);
    return sum / static_cast<double>(to - from);
}

// Full amplitude lets the peaks in the tests be read as fractions of 1.
engine::ToneLayer Layer(ClipWave wave, std::vector<float> notes, double noteLength) {
    engine::ToneLayer layer;
    layer.wave = wave;
    layer.notes = std::move(notes);
    layer.noteLength = noteLength;
    layer.amplitude = 1.0f;
    return layer;
}

// The recipe's own notes stay empty, because a recipe may have notes or layers but not both.
ToneDescription Layered(std::vector<engine::ToneLayer> layers) {
    ToneDescription recipe;
    recipe.layers = std::move(layers);
    recipe.sampleRate = 8000;
    return recipe;
}

// A failed render is recorded and gives an empty vector. Tests that index the result at fixed
// places check its size first or rely on the recipe being valid.
std::vector<float> Render(const ToneDescription& recipe) {
    auto pcm = ToneSynth::Render(recipe);
    EXPECT_TRUE(pcm) << pcm.Error();
    return pcm ? pcm.Value().samples : std::vector<float>{};
}

TEST(ToneSynth, EveryWaveFillsItsNotesWithinTheAmplitudeAndRestsAreSilent) {
    for (ClipWave wave :
         {ClipWave::Sine, ClipWave::Square, ClipWave::Triangle, ClipWave::Saw, ClipWave::Noise}) {
        SCOPED_TRACE(static_cast<int>(wave));
        // The note 440 sounds for samples 0 to 799, and the note 0 is a rest for 800 to 1599.
        auto pcm = ToneSynth::Render(Tone(wave, {440.0f, 0.0f}));
        ASSERT_TRUE(pcm) << pcm.Error();
        const auto& s = pcm.Value().samples;
        ASSERT_EQ(s.size(), 1600u);
        EXPECT_EQ(pcm.Value().channels, 1);
        EXPECT_DOUBLE_EQ(pcm.Value().Seconds(), 0.2);
        EXPECT_GT(Peak(s, 0, 800), 0.4f);
        EXPECT_LE(Peak(s, 0, 800), 0.5f);
        EXPECT_EQ(Peak(s, 800, 1600), 0.0f);
        // Notes fade in and out, so a loop of the clip does not click.
        EXPECT_EQ(s.front(), 0.0f);
        // The last sample of the sounding note: the fade reaches zero inside the note, before the
        // rest begins.
        EXPECT_EQ(s[799], 0.0f);
    }
}

TEST(ToneSynth, NoiseIsTheSameEveryTimeAndLeavesTheGameRandomAlone) {
    // Seeding gives the game's generator a known start; the count of zero draws at the end shows
    // that the noise came from elsewhere.
    engine::Random::Seed(7);
    auto first = ToneSynth::Render(Tone(ClipWave::Noise, {1.0f}));
    auto second = ToneSynth::Render(Tone(ClipWave::Noise, {1.0f}));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first.Value().samples, second.Value().samples);

    engine::ToneLayer hiss = Layer(ClipWave::Noise, {1.0f}, 0.1);
    hiss.amplitude = 0.5f;
    hiss.lowPass = 2000.0f;
    const ToneDescription twoHisses = Layered({hiss, hiss});
    const std::vector<float> layered = Render(twoHisses);
    EXPECT_EQ(layered, Render(twoHisses));
    // Each layer has noise of its own: two alike add up to a wider hiss, not to one twice as loud.
    hiss.amplitude = 1.0f;
    // If both layers used the same noise, two at 0.5 would add up to exactly this single layer at
    // 1.0. The difference proves that they do not.
    EXPECT_NE(layered, Render(Layered({hiss})));
    EXPECT_EQ(engine::Random::DrawCount(), 0u);
}

TEST(ToneSynth, ANoteRisesDecaysToItsSustainHoldsAndFadesOutToSilence) {
    engine::ToneLayer layer = Layer(ClipWave::Sine, {1000.0f}, 0.5);  // 8 samples a cycle: peaks are exact
    // These values put the attack's end at 0.05 s and the decay's at 0.15 s. The note then holds
    // until 0.4 s, where the release of 0.1 s begins, as the note ends at 0.5 s. The windows below
    // are placed around these points.
    layer.attack = 0.05;
    layer.decay = 0.1;
    layer.sustain = 0.4f;
    layer.release = 0.1;
    const std::vector<float> s = Render(Layered({layer}));
    ASSERT_EQ(s.size(), 4000u);
    // Turns times into sample indices, so 0.045 to 0.055 s becomes samples 360 to 440.
    auto peakAt = [&](double from, double to) { return Peak(s, size_t(from * 8000), size_t(to * 8000)); };
    EXPECT_LT(peakAt(0.0, 0.01), 0.25f);                // rising
    EXPECT_NEAR(peakAt(0.045, 0.055), 1.0f, 0.05f);     // the peak at the attack's end
    EXPECT_GT(peakAt(0.07, 0.08), peakAt(0.12, 0.13));  // falling through the decay
    EXPECT_NEAR(peakAt(0.16, 0.39), 0.4f, 0.01f);       // holding at the sustain level
    // At 0.45 s half of the release is over, leaving half of the sustain level: 0.4 / 2 = 0.2.
    EXPECT_NEAR(peakAt(0.45, 0.46), 0.2f, 0.01f);       // half way through the release
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
}

TEST(ToneSynth, BendGlidesThePitchTheWayItsSignSays) {
    // A bend of 12 semitones doubles the pitch over the whole note, but the test compares the
    // first and last quarter. Their middles lie three quarters of the glide apart, so the ratio is
    // about 2^0.75, or 1.68, and for -12 about 0.59.
    const struct {
        float bend;
        double lowRatio, highRatio;  // crossings at the end over those at the start
    } cases[] = {{12.0f, 1.5, 1.9}, {-12.0f, 0.5, 0.67}, {0.0f, 0.95, 1.05}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bend);
        engine::ToneLayer layer = Layer(ClipWave::Triangle, {400.0f}, 1.0);
        layer.bend = c.bend;
        const std::vector<float> s = Render(Layered({layer}));
        // The cast keeps the division from being done in whole numbers, which would lose the
        // fraction.
        const double ratio = static_cast<double>(Crossings(s, 6000, 8000)) / Crossings(s, 0, 2000);
        EXPECT_GT(ratio, c.lowRatio);
        EXPECT_LT(ratio, c.highRatio);
    }
}

TEST(ToneSynth, TheLowPassDullsABrightWaveAndItsGlideOpensIt) {
    engine::ToneLayer buzz = Layer(ClipWave::Square, {500.0f}, 0.5);
    // The unfiltered wave is the yardstick. The range leaves out 400 samples at each end of the
    // 4000, so the fades do not affect it.
    const double open = Roughness(Render(Layered({buzz})), 400, 3600);
    buzz.lowPass = 200.0f;
    EXPECT_LT(Roughness(Render(Layered({buzz})), 400, 3600), open / 4.0);

    engine::ToneLayer whoosh = Layer(ClipWave::Noise, {1.0f}, 1.0);
    whoosh.lowPass = 100.0f;
    whoosh.lowPassEnd = 3000.0f;
    const std::vector<float> s = Render(Layered({whoosh}));
    // The cutoff glides from 100 to 3000 Hz, so the noise near the end must change far faster than
    // the noise near the start.
    EXPECT_GT(Roughness(s, 6000, 7000), 4.0 * Roughness(s, 1000, 2000));
}

TEST(ToneSynth, LayersSoundTogetherFromTheirStartsAndTheirSumIsClipped) {
    // One beat is 0.05 s or 400 samples, so with the beats below the first note ends at 800, the
    // rest at 1200 and the last note at 1600.
    engine::ToneLayer early = Layer(ClipWave::Square, {440.0f, 0.0f, 440.0f}, 0.05);
    early.beats = {2.0f, 1.0f, 1.0f};  // 0.1 s of tone, a rest, then 0.05 s more
    engine::ToneLayer late = Layer(ClipWave::Square, {440.0f}, 0.1);
    // Starts at sample 1200, together with the early layer's last note, and lasts 800 samples, up
    // to 2000.
    late.start = 0.15;
    const std::vector<float> s = Render(Layered({early, late}));
    ASSERT_EQ(s.size(), 2000u);  // the later layer ends last, at 0.25 s
    EXPECT_GT(Peak(s, 0, 800), 0.9f);
    EXPECT_EQ(Peak(s, 800, 1200), 0.0f);
    EXPECT_EQ(Peak(s, 1200, 1600), 1.0f);  // both at full amplitude: clipped
    EXPECT_GT(Peak(s, 1600, 2000), 0.9f);
}

TEST(ToneSynth, RefusesTonesThatCannotBeRendered) {
    // NaN makes every ordered comparison false, so a range check that only asks whether a value is
    // too low or too high would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        ToneDescription recipe;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"no notes", Tone(ClipWave::Sine, {}), "at least one note"},
        {"zero length", Tone(ClipWave::Sine, {440}, 0.0), "note length"},
        {"an hour", Tone(ClipWave::Sine, {440}, 3600.0), "at most 60 s"},
        {"negative note", Tone(ClipWave::Sine, {-5}), "every note"},
        {"ultrasound", Tone(ClipWave::Sine, {30000}), "every note"},
        {"nan note", Tone(ClipWave::Sine, {nan}), "every note"},
    };
    cases.push_back({"loud", Tone(ClipWave::Sine, {440}), "amplitude"});
    // Changes the case just added, so it must directly follow its push_back.
    cases.back().recipe.amplitude = 1.5f;
    cases.push_back({"rate", Tone(ClipWave::Sine, {440}), "sample rate"});
    cases.back().recipe.sampleRate = 100;

    const engine::ToneLayer good = Layer(ClipWave::Sine, {440}, 0.1);
    // Spoils a copy of the good layer and puts it second. The expected messages can then name
    // layer 2, which shows that the good first layer is not blamed.
    auto layered = [&](const char* name, auto change, const char* reason) {
        engine::ToneLayer bad = good;
        change(bad);
        cases.push_back({name, Layered({good, bad}), reason});
    };
    layered(
        "silent layer", [](auto& l) { l.notes.clear(); }, "layer 2: a layer needs at least one note");
    layered(
        "beats",
        [](auto& l) {
            l.beats = {1, 2};
        },
        "layer 2: the beats must give one length per note");
    layered(
        "zero beat", [](auto& l) { l.beats = {0}; }, "positive number of note lengths");
    // The layer alone is short, but 59.95 s plus its 0.1 s ends past 60 s: the limit applies to
    // the end and not to the length.
    layered(
        "late", [](auto& l) { l.start = 59.95; }, "at most 60 s");
    layered(
        "nan start", [&](auto& l) { l.start = nan; }, "the start");
    layered(
        "attack", [](auto& l) { l.attack = -1; }, "attack, decay and release");
    layered(
        "sustain", [](auto& l) { l.sustain = 2; }, "sustain");
    layered(
        "bend", [](auto& l) { l.bend = 100; }, "bend");
    layered(
        "vibrato", [](auto& l) { l.vibratoDepth = 20; }, "vibrato");
    layered(
        "cutoff", [](auto& l) { l.lowPassEnd = 5; }, "low-pass cutoff");
    cases.push_back({"both", Layered({good}), "either notes of its own or layers"});
    cases.back().recipe.notes = {440};
    cases.push_back({"crowd", Layered(std::vector<engine::ToneLayer>(17, good)), "at most 16 layers"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pcm = ToneSynth::Render(c.recipe);
        ASSERT_FALSE(pcm);
        EXPECT_NE(pcm.Error().find(c.reason), std::string::npos) << pcm.Error();
    }
}

}  // namespace
