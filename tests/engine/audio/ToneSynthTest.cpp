#include "engine/audio/ToneSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"

namespace {

using engine::ClipWave;
using engine::ToneSpec;
using engine::ToneSynth;

ToneSpec Spec(ClipWave wave, std::vector<float> notes, double noteLength = 0.1) {
    ToneSpec spec;
    spec.wave = wave;
    spec.notes = std::move(notes);
    spec.noteLength = noteLength;
    spec.amplitude = 0.5f;
    spec.sampleRate = 8000;
    return spec;
}

float Peak(const std::vector<float>& samples, size_t from, size_t to) {
    float peak = 0.0f;
    for (size_t i = from; i < to; ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

TEST(ToneSynth, EveryWaveFillsItsNotesWithinTheAmplitudeAndRestsAreSilent) {
    for (ClipWave wave :
         {ClipWave::Sine, ClipWave::Square, ClipWave::Triangle, ClipWave::Saw, ClipWave::Noise}) {
        SCOPED_TRACE(static_cast<int>(wave));
        auto pcm = ToneSynth::Render(Spec(wave, {440.0f, 0.0f}));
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
        EXPECT_EQ(s[799], 0.0f);
    }
}

TEST(ToneSynth, NoiseIsTheSameEveryTimeAndLeavesTheGameRandomAlone) {
    engine::Random::Seed(7);
    auto first = ToneSynth::Render(Spec(ClipWave::Noise, {1.0f}));
    auto second = ToneSynth::Render(Spec(ClipWave::Noise, {1.0f}));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first.Value().samples, second.Value().samples);
    EXPECT_EQ(engine::Random::DrawCount(), 0u);
}

TEST(ToneSynth, RefusesSpecsThatCannotBeRendered) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        ToneSpec spec;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"no notes", Spec(ClipWave::Sine, {}), "at least one note"},
        {"zero length", Spec(ClipWave::Sine, {440}, 0.0), "note length"},
        {"an hour", Spec(ClipWave::Sine, {440}, 3600.0), "at most 60 s"},
        {"negative note", Spec(ClipWave::Sine, {-5}), "every note"},
        {"ultrasound", Spec(ClipWave::Sine, {30000}), "every note"},
        {"nan note", Spec(ClipWave::Sine, {nan}), "every note"},
    };
    cases.push_back({"loud", Spec(ClipWave::Sine, {440}), "amplitude"});
    cases.back().spec.amplitude = 1.5f;
    cases.push_back({"rate", Spec(ClipWave::Sine, {440}), "sample rate"});
    cases.back().spec.sampleRate = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pcm = ToneSynth::Render(c.spec);
        ASSERT_FALSE(pcm);
        EXPECT_NE(pcm.Error().find(c.reason), std::string::npos) << pcm.Error();
    }
}

}  // namespace
