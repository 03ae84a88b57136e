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

constexpr size_t kBlockFrames = 4096;

bool Put(SDL_AudioStream* stream, const float* samples, size_t count) {
    return count == 0 || SDL_AudioStreamPut(stream, samples, static_cast<int>(count * sizeof(float))) == 0;
}

// Moves what the stream has ready to the end of `bytes`.
bool Drain(SDL_AudioStream* stream, std::vector<uint8_t>& bytes) {
    const int available = SDL_AudioStreamAvailable(stream);
    if (available <= 0)
        return true;
    const size_t old = bytes.size();
    bytes.resize(old + static_cast<size_t>(available));
    const int got = SDL_AudioStreamGet(stream, bytes.data() + old, available);
    bytes.resize(old + static_cast<size_t>(std::max(got, 0)));
    return got >= 0;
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
    // Block by block, so that a long clip (the music) never sits in the stream whole beside its
    // converted copy: the peak is the result and one block.
    auto out = std::make_shared<ConvertedPcm>();
    const size_t frameBytes = static_cast<size_t>(_format.bytesPerFrame);
    out->bytes.reserve((wanted + kPaddingFrames * 2 + kBlockFrames * 2) * frameBytes);
    const size_t block = kBlockFrames * static_cast<size_t>(pcm.channels);
    bool ok = true;
    for (size_t at = 0; ok && at < pcm.samples.size(); at += block)
        ok = Put(stream, pcm.samples.data() + at, std::min(block, pcm.samples.size() - at)) &&
             Drain(stream, out->bytes);
    if (ok && Put(stream, padding.data(), padding.size()) && SDL_AudioStreamFlush(stream) == 0 &&
        Drain(stream, out->bytes)) {
        out->frames = std::min(wanted, out->bytes.size() / frameBytes);
        out->bytes.resize(out->frames * frameBytes);
    } else {
        out->frames = 0;
    }
    SDL_FreeAudioStream(stream);
    if (out->frames == 0) {
        error = std::string("converting to the device's format gave no sound: ") + SDL_GetError();
        return nullptr;
    }
    return out;
}

}  // namespace engine
