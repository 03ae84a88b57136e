/*
 * Turns a clip's description into samples. A clip read from content has only its fields until
 * Prepare calls Make, which reads the WAV file if one is named and otherwise renders the tone
 * recipe. FromPcm skips this by supplying the samples, and Generate fills the tone fields and
 * prepares at once. A set _pcm marks the work as done, so later calls return the same buffer.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetKey.h"
#include "engine/audio/RenderedTones.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace engine {

void AudioClip::Describe(TypeBuilder<AudioClip>& t) {
    t.Field("_file", &AudioClip::_file);
    t.Field("_wave", &AudioClip::_wave);
    t.Field("_frequency", &AudioClip::_frequency);
    t.Field("_duration", &AudioClip::_duration);
    t.Field("_notes", &AudioClip::_notes);
    t.Field("_noteLength", &AudioClip::_noteLength);
    t.Field("_amplitude", &AudioClip::_amplitude);
    t.Field("_sampleRate", &AudioClip::_sampleRate);
    t.Field("_layers", &AudioClip::_layers);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, PcmBuffer pcm) {
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::move(name);
    clip->_pcm = std::make_shared<const PcmBuffer>(std::move(pcm));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Generate(std::string name, const ToneDescription& recipe) {
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::move(name);
    clip->_wave = recipe.wave;
    clip->_notes = recipe.notes;
    clip->_noteLength = recipe.noteLength;
    clip->_amplitude = recipe.amplitude;
    clip->_sampleRate = recipe.sampleRate;
    clip->_layers = recipe.layers;
    // The content root can be empty because a clip made here has no _file, so Make goes straight
    // to the tone.
    clip->Prepare({});
    return clip;
}

ToneDescription AudioClip::ToRecipe() const {
    ToneDescription recipe;
    recipe.wave = _wave;
    recipe.amplitude = _amplitude;
    recipe.sampleRate = _sampleRate;
    recipe.layers = _layers;
    // With neither notes nor layers, the single frequency becomes a tune of one note: the defaults
    // give notes {440} and a note length of 0.2. A clip with layers keeps its empty note list, so
    // that no extra tone sounds beneath them.
    if (_notes.empty() && _layers.empty()) {
        recipe.notes = {_frequency};
        recipe.noteLength = _duration;
    } else {
        recipe.notes = _notes;
        recipe.noteLength = _noteLength;
    }
    return recipe;
}

// Returns an empty string once out is set; on failure returns the reason and leaves out untouched.
// A named file wins over any tone fields.
std::string AudioClip::Make(const std::filesystem::path& contentRoot, std::shared_ptr<const PcmBuffer>& out) const {
    if (!_file.empty()) {
        // The key is checked before the path is built, so a refused key never reaches the disk.
        if (std::string problem = AssetKey::Problem(_file); !problem.empty())
            return "_file \"" + _file + "\": " + problem;
        LoadResult<PcmBuffer> read = WavReader::ReadFile(contentRoot / _file);
        if (!read)
            return "_file \"" + _file + "\": " + read.Error();
        out = std::make_shared<const PcmBuffer>(std::move(read.Value()));
        return {};
    }
    LoadResult<std::shared_ptr<const PcmBuffer>> rendered = RenderedTones::Render(ToRecipe());
    if (!rendered)
        return rendered.Error();
    out = std::move(rendered.Value());
    return {};
}

const std::shared_ptr<const PcmBuffer>& AudioClip::Prepare(const std::filesystem::path& contentRoot) {
    if (_pcm)
        return _pcm;
    _problem = Make(contentRoot, _pcm);
    if (!_problem.empty()) {
        Log::Error("AudioClip '" + Name() + "': " + _problem + "; it plays as silence");
        // The empty buffer also counts as prepared, which keeps a failed clip from being tried and
        // logged again at each play.
        _pcm = std::make_shared<const PcmBuffer>();
    }
    return _pcm;
}

}  // namespace engine
