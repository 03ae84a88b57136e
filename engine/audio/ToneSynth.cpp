/*
 * Checks a tone description, then turns it into mono samples by adding up its layers. A simple
 * tone is first converted to a single layer, so both kinds take the same path through checking and
 * rendering. Each layer places its notes on a time grid, and each note runs an oscillator through
 * an optional low-pass filter and an envelope into the shared buffer. The checks must pass before
 * anything is rendered, because the later steps index, divide and allocate by the values they
 * bound.
 */
#include "engine/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kFadeSeconds = 0.005;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr unsigned kNoiseSeed = 0x2545F491u;
constexpr unsigned kNoiseSeedStep = 0x9E3779B9u;
constexpr size_t kControlFrames = 16;

bool Finite(double value) {
    return std::isfinite(value);
}

bool Within(double value, double low, double high) {
    return Finite(value) && value >= low && value <= high;
}

double Beat(const ToneLayer& layer, size_t note) {
    // Indexes beats without a check, so a list that is not empty must have one entry per note;
    // NoteProblem ensures that before any length is computed.
    return layer.beats.empty() ? 1.0 : layer.beats[note];
}

// Seconds from the clip's start to the layer's end.
double LayerSeconds(const ToneLayer& layer) {
    double beats = 0.0;
    for (size_t i = 0; i < layer.notes.size(); ++i)
        beats += Beat(layer, i);
    return layer.start + beats * layer.noteLength;
}

size_t Frames(double seconds, int sampleRate) {
    // Rounds to the nearest frame. Callers pass times already limited by the checks, so the
    // product fits.
    return static_cast<size_t>(std::llround(seconds * sampleRate));
}

size_t LayerFrames(const ToneLayer& layer, int sampleRate) {
    return Frames(LayerSeconds(layer), sampleRate);
}

// Returns the first problem found, or an empty string. The comparisons go through Within or Finite
// so that NaN and infinity from content are refused too.
std::string NoteProblem(const ToneLayer& layer, const char* what) {
    if (layer.notes.empty())
        return std::string(what) + " needs at least one note";
    if (!Finite(layer.noteLength) || layer.noteLength <= 0.0)
        return "the note length must be a positive number of seconds";
    if (!Within(layer.amplitude, 0.0, 1.0))
        return "the amplitude must lie between 0 and 1";
    for (float note : layer.notes)
        if (!Within(note, 0.0, ToneSynth::kMaxFrequency))
            return "every note must be a frequency between 0 (a rest) and 20000 Hz";
    if (!layer.beats.empty() && layer.beats.size() != layer.notes.size())
        return "the beats must give one length per note";
    for (float beat : layer.beats)
        if (!Finite(beat) || beat <= 0.0f)
            return "every beat must be a positive number of note lengths";
    if (!Within(layer.start, 0.0, ToneSynth::kMaxSeconds))
        return "the start must be 0 or more seconds";
    return {};
}

bool CutoffOk(float cutoff) {
    // Zero is let through separately because it means an open filter, although it lies below the
    // lowest cutoff.
    return cutoff == 0.0f || Within(cutoff, ToneSynth::kMinLowPass, ToneSynth::kMaxFrequency);
}

std::string ShapeProblem(const ToneLayer& layer) {
    for (double seconds : {layer.attack, layer.decay, layer.release})
        if (!Within(seconds, 0.0, ToneSynth::kMaxSeconds))
            return "the attack, decay and release must be 0 or more seconds";
    if (!Within(layer.sustain, 0.0, 1.0))
        return "the sustain must lie between 0 and 1";
    if (!Within(layer.bend, -ToneSynth::kMaxBend, ToneSynth::kMaxBend))
        return "the bend must lie between -48 and 48 semitones";
    if (!Within(layer.vibratoRate, 0.0, ToneSynth::kMaxVibratoRate) ||
        !Within(layer.vibratoDepth, 0.0, ToneSynth::kMaxVibratoDepth))
        return "the vibrato rate must lie between 0 and 40 Hz and its depth between 0 and 12 semitones";
    if (!CutoffOk(layer.lowPass) || !CutoffOk(layer.lowPassEnd))
        return "a low-pass cutoff must be 0 (open) or between 20 and 20000 Hz";
    return {};
}

std::string LayerProblem(const ToneLayer& layer, const char* what) {
    std::string problem = NoteProblem(layer, what);
    return problem.empty() ? ShapeProblem(layer) : problem;
}

// A simple tone is a layer with the shortest fades.
ToneLayer SimpleLayer(const ToneDescription& recipe) {
    // Fields not set here keep their defaults: no decay, full sustain, no bend, no vibrato and an
    // open filter.
    ToneLayer layer;
    layer.wave = recipe.wave;
    layer.notes = recipe.notes;
    layer.noteLength = recipe.noteLength;
    layer.amplitude = recipe.amplitude;
    layer.attack = kFadeSeconds;
    layer.release = kFadeSeconds;
    return layer;
}

std::vector<ToneLayer> LayersOf(const ToneDescription& recipe) {
    // A description with neither layers nor notes still gives one layer, whose empty note list is
    // then reported by NoteProblem.
    return recipe.layers.empty() ? std::vector<ToneLayer>{SimpleLayer(recipe)} : recipe.layers;
}

// Expects a phase in [0, 1), counted in cycles. Noise ignores the phase and advances the caller's
// generator by one step per call.
float Oscillator(ClipWave wave, double phase, unsigned& noise) {
    switch (wave) {
        case ClipWave::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case ClipWave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case ClipWave::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case ClipWave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
        case ClipWave::Noise:
            // Unsigned arithmetic wraps, which the generator relies on. The upper 24 bits fit a
            // float exactly and are scaled to [-1, 1).
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

// The loudness of one note, frame by frame.
class NoteEnvelope {
  public:
    // Attack and release are raised to the minimum fade, so both are at least one frame and can be
    // divided by. The decay may be 0, and At then skips its branch.
    NoteEnvelope(const ToneLayer& layer, size_t frames, int sampleRate)
        : _frames(frames),
          _attack(std::max(MinFade(sampleRate), Frames(layer.attack, sampleRate))),
          _decay(Frames(layer.decay, sampleRate)),
          _release(std::max(MinFade(sampleRate), Frames(layer.release, sampleRate))),
          _sustain(layer.sustain) {}

    // Needs i below the note's frame count, or the distance to the end would wrap around. The
    // decay follows a squared curve, fast at first: with a sustain of 0.5, halfway through it the
    // level is 0.5 + 0.5 * 0.25 = 0.625.
    float At(size_t i) const {
        float level = _sustain;
        if (i < _attack) {
            level = static_cast<float>(i) / static_cast<float>(_attack);
        } else if (i - _attack < _decay) {
            const float left = 1.0f - static_cast<float>(i - _attack) / static_cast<float>(_decay);
            level = _sustain + (1.0f - _sustain) * left * left;
        }
        // The release multiplies whatever level is reached, so a note too short for its full
        // attack still fades, and its last frame is exactly 0.
        const size_t edge = _frames - 1 - i;
        if (edge < _release)
            level *= static_cast<float>(edge) / static_cast<float>(_release);
        return level;
    }

    // Frames until the note falls silent for good: a note without sustain ends with its decay.
    size_t Audible() const { return _sustain > 0.0f ? _frames : std::min(_frames, _attack + _decay); }

  private:
    static size_t MinFade(int sampleRate) {
        return std::max<size_t>(1, static_cast<size_t>(kFadeSeconds * sampleRate));
    }

    size_t _frames, _attack, _decay, _release;
    float _sustain;
};

// Two one-pole stages: gentle enough to keep a wave's character, steep enough to take its edge off.
class LowPass {
  public:
    // The glide is kept as the logarithm of the cutoff ratio, so the cutoff moves evenly in pitch:
    // from 400 to 1600 Hz it passes 800 Hz at the halfway point. An end cutoff without a start
    // cutoff has no effect.
    LowPass(const ToneLayer& layer, int sampleRate)
        : _from(layer.lowPass),
          _glide(layer.lowPass > 0.0f && layer.lowPassEnd > 0.0f ? std::log(layer.lowPassEnd / layer.lowPass)
                                                                 : 0.0),
          _sampleRate(sampleRate) {
        SetCutoff(_from);
    }

    bool Open() const { return _from <= 0.0f; }
    bool Glides() const { return _glide != 0.0; }
    // progress: 0 at the note's start, 1 at its end.
    void Follow(double progress) { SetCutoff(_from * std::exp(_glide * progress)); }

    // Each stage moves a fixed share of the way towards its input. The state carries over from
    // sample to sample, so samples must be fed in order, one filter per note.
    float Apply(float in) {
        _first += _coefficient * (in - _first);
        _second += _coefficient * (_first - _second);
        return _second;
    }

  private:
    void SetCutoff(double cutoff) {
        // Holds the cutoff below half the sample rate: at 8000 Hz a cutoff of 20000 Hz becomes
        // 3600 Hz.
        cutoff = std::min(cutoff, 0.45 * _sampleRate);
        _coefficient = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / _sampleRate));
    }

    double _from, _glide;
    int _sampleRate;
    float _coefficient = 1.0f, _first = 0.0f, _second = 0.0f;
};

// How far the pitch has moved from the note's own, at a point of it.
double Semitones(const ToneLayer& layer, double progress, size_t frame, int sampleRate) {
    const double wobble = std::sin(kTwoPi * layer.vibratoRate * static_cast<double>(frame) / sampleRate);
    return layer.bend * progress + layer.vibratoDepth * wobble;
}

void RenderNote(const ToneLayer& layer, float frequency, int sampleRate, unsigned& noise, float* out,
                size_t frames) {
    // Envelope and filter are built anew for each note, so nothing of the previous note's sound
    // carries into this one.
    const NoteEnvelope envelope(layer, frames, sampleRate);
    LowPass filter(layer, sampleRate);
    const bool glides = layer.bend != 0.0f || layer.vibratoDepth > 0.0f;
    double step = frequency / sampleRate;
    double phase = 0.0;
    for (size_t i = 0, audible = envelope.Audible(); i < audible; ++i) {
        // Pitch and cutoff move smoothly: following them every few samples is as good as every one.
        if (i % kControlFrames == 0) {
            const double progress = static_cast<double>(i) / static_cast<double>(frames);
            // Twelve semitones double the frequency. With a bend of 12, a 440 Hz note is at 440 *
            // 2^0.5, about 622 Hz, halfway through. Only the step changes, not the phase, so the
            // wave does not jump.
            if (glides)
                step = frequency * std::exp2(Semitones(layer, progress, i, sampleRate) / 12.0) / sampleRate;
            if (filter.Glides())
                filter.Follow(progress);
        }
        float value = Oscillator(layer.wave, phase, noise);
        if (!filter.Open())
            value = filter.Apply(value);
        // Adds to the buffer instead of overwriting it, since other layers may already sound here.
        out[i] += value * layer.amplitude * envelope.At(i);
        // A step can exceed a whole cycle: 20000 Hz at a sample rate of 8000 is 2.5 per frame.
        // Hence the floor below, as subtracting 1 would not always bring the phase back under 1.
        phase += step;
        if (phase >= 1.0)
            phase -= std::floor(phase);
    }
}

// Notes start on a grid of the layer's own beats, so that the layers of a tune stay in step however
// their note lengths round to whole samples.
void RenderLayer(const ToneLayer& layer, int sampleRate, unsigned noise, std::vector<float>& out) {
    // The noise state is this layer's own copy and runs on from note to note, so repeated noise
    // notes are not identical.
    double beats = 0.0;
    for (size_t i = 0; i < layer.notes.size(); ++i) {
        // Both ends are computed from the beats so far, not by adding rounded lengths. At 22050 Hz
        // with 0.125 s notes, boundaries fall at 2756, 5513, 8269 and 11025; adding 2756 four
        // times would give 11024.
        const size_t at = Frames(layer.start + beats * layer.noteLength, sampleRate);
        beats += Beat(layer, i);
        const size_t end = std::min(out.size(), Frames(layer.start + beats * layer.noteLength, sampleRate));
        // A rest leaves its stretch of the buffer untouched, and a note that rounds to no frames
        // is skipped, so RenderNote gets at least one frame.
        if (layer.notes[i] > 0.0f && end > at)
            RenderNote(layer, layer.notes[i], sampleRate, noise, out.data() + at, end - at);
    }
}

}  // namespace

std::string ToneSynth::Problem(const ToneDescription& recipe) {
    if (recipe.sampleRate < kMinSampleRate || recipe.sampleRate > kMaxSampleRate)
        return "the sample rate must lie between " + std::to_string(kMinSampleRate) + " and " +
               std::to_string(kMaxSampleRate) + " Hz, not " + std::to_string(recipe.sampleRate);
    if (!recipe.layers.empty() && !recipe.notes.empty())
        return "a generated clip takes either notes of its own or layers, not both";
    // Checked before LayersOf copies the layers.
    if (recipe.layers.size() > kMaxLayers)
        return "a generated clip may have at most " + std::to_string(kMaxLayers) + " layers";
    const std::vector<ToneLayer> layers = LayersOf(recipe);
    double seconds = 0.0;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (std::string problem =
                LayerProblem(layers[i], recipe.layers.empty() ? "a generated clip" : "a layer");
            !problem.empty())
            return recipe.layers.empty() ? problem : "layer " + std::to_string(i + 1) + ": " + problem;
        // Layers sound together, so the clip lasts as long as the one that ends last, not their
        // sum.
        seconds = std::max(seconds, LayerSeconds(layers[i]));
    }
    if (seconds > kMaxSeconds)
        return "a generated clip may last at most " + std::to_string(static_cast<int>(kMaxSeconds)) + " s";
    return {};
}

LoadResult<PcmBuffer> ToneSynth::Render(const ToneDescription& recipe) {
    if (std::string problem = Problem(recipe); !problem.empty())
        return LoadResult<PcmBuffer>::Failure(problem);
    const std::vector<ToneLayer> layers = LayersOf(recipe);
    PcmBuffer out;
    out.sampleRate = recipe.sampleRate;
    out.channels = 1;
    size_t frames = 0;
    for (const ToneLayer& layer : layers)
        frames = std::max(frames, LayerFrames(layer, recipe.sampleRate));
    // Starts silent because layers add into it. The checks limit it to 60 s at 48000 Hz, or
    // 2880000 samples.
    out.samples.assign(frames, 0.0f);
    // The seed depends only on the layer's index, so noise layers differ from each other yet come
    // out the same on every run.
    for (size_t i = 0; i < layers.size(); ++i)
        RenderLayer(layers[i], recipe.sampleRate, kNoiseSeed + static_cast<unsigned>(i) * kNoiseSeedStep,
                    out.samples);
    // Clipped only after all layers are in: two peaks of 0.8 that meet give 1.6, which becomes 1.
    for (float& sample : out.samples)
        sample = std::clamp(sample, -1.0f, 1.0f);
    return LoadResult<PcmBuffer>::Success(std::move(out));
}

}  // namespace engine
