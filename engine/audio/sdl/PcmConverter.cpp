#include "engine/audio/sdl/PcmConverter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr size_t kPaddingFrames = 2048;

size_t Resampled(const PcmBuffer& pcm, int sampleRate) {
    return static_cast<size_t>(std::llround(static_cast<double>(pcm.Frames()) * sampleRate / pcm.sampleRate));
}

bool Put(SDL_AudioStream* stream, const float* samples, size_t count) {
    return count == 0 || SDL_AudioStreamPut(stream, samples, static_cast<int>(count * sizeof(float))) == 0;
}

}  // namespace

std::shared_ptr<const ConvertedPcm> PcmConverter::Convert(const std::shared_ptr<const PcmBuffer>& pcm,
                                                          std::string& error) {
    DropGone();
    auto found = _kept.find(pcm.get());
    // The address alone could be a new buffer where a freed one was; the weak share tells them apart.
    if (found != _kept.end() && found->second.source.lock() == pcm)
        return found->second.converted;
    std::shared_ptr<const ConvertedPcm> converted = Make(*pcm, error);
    if (converted)
        _kept[pcm.get()] = {pcm, converted};
    return converted;
}

void PcmConverter::DropGone() {
    std::erase_if(_kept, [](const auto& entry) { return entry.second.source.expired(); });
}

std::shared_ptr<const ConvertedPcm> PcmConverter::Make(const PcmBuffer& pcm, std::string& error) const {
    if (pcm.Frames() == 0 || pcm.channels > 8 || pcm.sampleRate <= 0) {
        error = "a buffer of " + std::to_string(pcm.channels) + " channels at " +
                std::to_string(pcm.sampleRate) + " Hz with " + std::to_string(pcm.Frames()) +
                " frames cannot be played";
        return nullptr;
    }
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate,
                           _format.sampleFormat, static_cast<Uint8>(_format.channels), _format.sampleRate);
    if (!stream) {
        error = std::string("cannot convert to the device's format: ") + SDL_GetError();
        return nullptr;
    }
    // SDL's resampler holds back its last few hundred frames even when flushed: silence pushes them
    // out, and the result is cut to the length the clip has at the device's rate.
    const size_t wanted = Resampled(pcm, _format.sampleRate);
    std::vector<float> padding(pcm.sampleRate == _format.sampleRate ? 0 : kPaddingFrames * pcm.channels,
                               0.0f);
    auto out = std::make_shared<ConvertedPcm>();
    if (Put(stream, pcm.samples.data(), pcm.Frames() * pcm.channels) &&
        Put(stream, padding.data(), padding.size()) && SDL_AudioStreamFlush(stream) == 0) {
        out->bytes.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, out->bytes.data(), static_cast<int>(out->bytes.size()));
        out->frames = got > 0 ? std::min(wanted, static_cast<size_t>(got) / _format.bytesPerFrame) : 0;
        out->bytes.resize(out->frames * static_cast<size_t>(_format.bytesPerFrame));
    }
    SDL_FreeAudioStream(stream);
    if (out->frames == 0) {
        error = std::string("converting to the device's format gave no sound: ") + SDL_GetError();
        return nullptr;
    }
    return out;
}

}  // namespace engine
