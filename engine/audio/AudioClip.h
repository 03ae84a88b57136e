#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/audio/ClipWave.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/ToneDescription.h"
#include "engine/audio/ToneLayer.h"

namespace engine {

// A sound that sources play. As content it is a small description, either of a WAV file under the
// content root or of a generated tone:
//
//     {"version": 1, "type": "AudioClip", "fields": {"_file": "audio/click.wav"}}
//     {"version": 1, "type": "AudioClip", "fields": {"_wave": "Square", "_frequency": 880, "_duration":
//     0.08}}
//     {"version": 1, "type": "AudioClip", "fields": {"_notes": [523, 659, 0, 784], "_noteLength": 0.25}}
//     {"version": 1, "type": "AudioClip", "fields": {"_layers": [{"_notes": [262], "_bend": 12}, ...]}}
//
// Layers (ToneLayer) sound together, each with its own envelope, pitch bend, vibrato and low-pass;
// a clip with layers plays only them and sets no notes of its own.
//
// The samples are made when the clip is first played, not when the file is read; a description that
// cannot be made into sound is reported then, once, and the clip plays as silence of no length.
class AudioClip : public DataAsset {
  public:
    static void Describe(TypeBuilder<AudioClip>& t);

    // Clips made in code, ready at once.
    static std::shared_ptr<AudioClip> FromPcm(std::string name, PcmBuffer pcm);
    static std::shared_ptr<AudioClip> Generate(std::string name, const ToneDescription& recipe);

    // The content key, or the name given in code: how logs and back ends name the clip.
    const std::string& Name() const { return Key().empty() ? _name : Key(); }

    // The clip's samples, made at the first call (a WAV file is read from contentRoot). Never none:
    // a clip that cannot be made gives an empty buffer and logs why, once.
    const std::shared_ptr<const PcmBuffer>& Prepare(const std::filesystem::path& contentRoot);
    bool IsPrepared() const { return _pcm != nullptr; }
    // Why the clip could not be made, or "".
    const std::string& Problem() const { return _problem; }

  private:
    ToneDescription ToRecipe() const;
    std::string Make(const std::filesystem::path& contentRoot, std::shared_ptr<const PcmBuffer>& out) const;

    std::string _file;
    ClipWave _wave = ClipWave::Sine;
    float _frequency = 440.0f;
    double _duration = 0.2;
    std::vector<float> _notes;
    double _noteLength = 0.2;
    float _amplitude = 0.5f;
    int _sampleRate = 22050;
    std::vector<ToneLayer> _layers;

    std::string _name;
    std::shared_ptr<const PcmBuffer> _pcm;
    std::string _problem;
};

}  // namespace engine
