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

ToneDescription Tone(ClipWave wave, std::vector<float> notes, double noteLength = 0.1) {
    ToneDescription recipe;
    recipe.wave = wave;
    recipe.notes = std::move(notes);
    recipe.noteLength = noteLength;
    recipe.amplitude = 0.5f;
    recipe.sampleRate = 8000;
    return recipe;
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
        EXPECT_EQ(s[799], 0.0f);
    }
}

TEST(ToneSynth, NoiseIsTheSameEveryTimeAndLeavesTheGameRandomAlone) {
    engine::Random::Seed(7);
    auto first = ToneSynth::Render(Tone(ClipWave::Noise, {1.0f}));
    auto second = ToneSynth::Render(Tone(ClipWave::Noise, {1.0f}));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first.Value().samples, second.Value().samples);
    EXPECT_EQ(engine::Random::DrawCount(), 0u);
}

TEST(ToneSynth, RefusesTonesThatCannotBeRendered) {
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
    cases.back().recipe.amplitude = 1.5f;
    cases.push_back({"rate", Tone(ClipWave::Sine, {440}), "sample rate"});
    cases.back().recipe.sampleRate = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pcm = ToneSynth::Render(c.recipe);
        ASSERT_FALSE(pcm);
        EXPECT_NE(pcm.Error().find(c.reason), std::string::npos) << pcm.Error();
    }
}

}  // namespace
