#include "engine/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kFadeSeconds = 0.005;

bool Finite(double value) {
    return std::isfinite(value);
}

}  // namespace

std::string ToneSynth::Problem(const ToneDescription& recipe) {
    if (recipe.sampleRate < kMinSampleRate || recipe.sampleRate > kMaxSampleRate)
        return "the sample rate must lie between " + std::to_string(kMinSampleRate) + " and " +
               std::to_string(kMaxSampleRate) + " Hz, not " + std::to_string(recipe.sampleRate);
    if (recipe.notes.empty())
        return "a generated clip needs at least one note";
    if (!Finite(recipe.noteLength) || recipe.noteLength <= 0.0)
        return "the note length must be a positive number of seconds";
    if (recipe.noteLength * static_cast<double>(recipe.notes.size()) > kMaxSeconds)
        return "a generated clip may last at most " + std::to_string(static_cast<int>(kMaxSeconds)) + " s";
    if (!Finite(recipe.amplitude) || recipe.amplitude < 0.0f || recipe.amplitude > 1.0f)
        return "the amplitude must lie between 0 and 1";
    for (float note : recipe.notes)
        if (!Finite(note) || note < 0.0f || note > kMaxFrequency)
            return "every note must be a frequency between 0 (a rest) and 20000 Hz";
    return {};
}

// Noise comes from a generator of its own: rendering a clip must not move the game's random sequence.
float ToneSynth::Sample(ClipWave wave, double phase, unsigned& noise) {
    switch (wave) {
        case ClipWave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        case ClipWave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case ClipWave::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case ClipWave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
        case ClipWave::Noise:
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

LoadResult<PcmBuffer> ToneSynth::Render(const ToneDescription& recipe) {
    if (std::string problem = Problem(recipe); !problem.empty())
        return LoadResult<PcmBuffer>::Failure(problem);
    PcmBuffer out;
    out.sampleRate = recipe.sampleRate;
    out.channels = 1;
    const auto noteFrames = static_cast<size_t>(std::llround(recipe.noteLength * recipe.sampleRate));
    const auto fadeFrames = std::max<size_t>(1, static_cast<size_t>(kFadeSeconds * recipe.sampleRate));
    out.samples.reserve(noteFrames * recipe.notes.size());
    unsigned noise = 0x2545F491u;
    for (float frequency : recipe.notes) {
        double phase = 0.0;
        const double step = frequency / recipe.sampleRate;
        for (size_t i = 0; i < noteFrames; ++i) {
            const size_t edge = std::min(i, noteFrames - 1 - i);
            const float fade = edge < fadeFrames ? static_cast<float>(edge) / fadeFrames : 1.0f;
            const float value = frequency > 0.0f ? Sample(recipe.wave, phase, noise) : 0.0f;
            out.samples.push_back(value * recipe.amplitude * fade);
            phase += step;
            phase -= std::floor(phase);
        }
    }
    return LoadResult<PcmBuffer>::Success(std::move(out));
}

}  // namespace engine
