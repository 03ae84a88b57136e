/*
 * Keeps a map from voice ids to MixerVoice objects, each holding one mixer channel drawn from a
 * set of free ones. Open brings up the device or the dummy driver and reads back the format it
 * got. Start converts the clip to that format, takes a channel, sets the gain and plays; Stop
 * halts the voice and returns its channel. Pause, Resume, SetGain and SetLoop do nothing for a
 * voice that is not in the map.
 */
#include "engine/audio/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <map>
#include <set>
#include <vector>

#include "engine/audio/sdl/MixerVoice.h"
#include "engine/audio/sdl/PcmConverter.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 16;

// Claimed by Open, and given back when no driver opens or the back end is destroyed.
std::atomic<bool> g_open{false};

// "" when the audio subsystem and the mixer are open on the driver SDL picks.
std::string OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return SDL_GetError();
    if (Mix_OpenAudio(MixerAudioBackend::kSampleRate, AUDIO_S16SYS, MixerAudioBackend::kChannels,
                      MixerAudioBackend::kBufferFrames) != 0) {
        std::string error = Mix_GetError();
        // SDL chooses its driver when the subsystem starts, so it has to be shut down before a
        // retry can pick another one.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    return {};
}

// The override beats an SDL_AUDIODRIVER in the environment, which may be the driver that failed; it
// is taken back once the driver is chosen, so that a later open asks for the usual one again.
std::string OpenDummyDevice() {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string error = OpenDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return error;
}

// Asks the mixer what it opened with, which may differ from what was requested. 16-bit stereo
// gives 16 / 8 * 2 = 4 bytes per frame.
DeviceFormat QueryFormat() {
    DeviceFormat format;
    int channels = 0;
    Mix_QuerySpec(&format.sampleRate, &format.sampleFormat, &channels);
    format.channels = channels;
    format.bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format.sampleFormat) / 8) * channels;
    return format;
}

}  // namespace

struct MixerAudioBackend::Impl {
    explicit Impl(DeviceFormat deviceFormat)
        : format(deviceFormat), converter(deviceFormat), driver(DriverName()) {}

    static std::string DriverName() {
        const char* name = SDL_GetCurrentAudioDriver();
        return name ? name : "";
    }

    MixerVoice* Find(VoiceId voice) {
        auto found = voices.find(voice);
        return found == voices.end() ? nullptr : found->second.get();
    }
    MixerVoice* Acquire(VoiceId voice);
    bool Grow();

    DeviceFormat format;
    PcmConverter converter;
    std::string driver;
    std::map<VoiceId, std::unique_ptr<MixerVoice>> voices;
    std::set<int> freeChannels;
    int channels = 0;
    // A buffer that cannot be converted is reported once, not at every start.
    std::set<std::string> reported;
};

// Raises the channel count from 0 to 16, then 32, 64 and so on, and adds just the new numbers to
// the free set. The mixer may grant fewer than wanted; false means nothing was gained.
bool MixerAudioBackend::Impl::Grow() {
    const int wanted = std::max(kFirstChannels, channels * 2);
    const int got = Mix_AllocateChannels(wanted);
    for (int channel = channels; channel < got; ++channel)
        freeChannels.insert(channel);
    const bool grew = got > channels;
    channels = std::max(channels, got);
    return grew;
}

// Returns the voice's present object, or gives it the lowest free channel, growing the pool when
// none is free. Null means the mixer granted no more.
MixerVoice* MixerAudioBackend::Impl::Acquire(VoiceId voice) {
    if (MixerVoice* known = Find(voice))
        return known;
    if (freeChannels.empty() && !Grow())
        return nullptr;
    const int channel = *freeChannels.begin();
    freeChannels.erase(freeChannels.begin());
    return (voices[voice] = std::make_unique<MixerVoice>(channel)).get();
}

MixerAudioBackend::MixerAudioBackend() = default;

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error, std::string& note) {
    error.clear();
    note.clear();
    // Tests and claims the flag in one step. The failure path below has to clear it, or no later
    // Open could succeed.
    if (g_open.exchange(true)) {
        error = "the sound device is already open";
        return nullptr;
    }
    if (std::string failure = OpenDevice(); !failure.empty()) {
        if (std::string dummyFailure = OpenDummyDevice(); !dummyFailure.empty()) {
            error =
                "no sound device (" + failure + "), and the dummy driver failed too (" + dummyFailure + ")";
            g_open = false;
            return nullptr;
        }
        note = "no sound device (" + failure + "); the game plays silently through the dummy driver";
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->_impl = std::make_unique<Impl>(QueryFormat());
    backend->_impl->Grow();
    return backend;
}

// The voices go while the mixer is still open, because each one halts its channel as it is
// destroyed. The flag is cleared last, so a new Open cannot begin before the device is closed.
MixerAudioBackend::~MixerAudioBackend() {
    if (!_impl)
        return;
    Mix_HaltChannel(-1);
    _impl.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

// An earlier run of the same voice ends first, even when the new clip is missing, empty or cannot
// be converted; the voice then holds no channel.
void MixerAudioBackend::Start(const VoiceStart& start) {
    Stop(start.voice);
    if (!start.pcm || start.pcm->Frames() == 0)
        return;
    std::string error;
    std::shared_ptr<const ConvertedPcm> converted = _impl->converter.Convert(start.pcm, error);
    if (!converted) {
        if (_impl->reported.insert(start.clip).second)
            Log::Error("MixerAudioBackend: clip '" + start.clip + "': " + error);
        return;
    }
    MixerVoice* voice = _impl->Acquire(start.voice);
    if (!voice) {
        Log::Warning("MixerAudioBackend: no mixer channel is left for clip '" + start.clip + "'");
        return;
    }
    // A mixer channel keeps its volume from one sound to the next, so the gain is set before
    // playing, or the start could be heard at the previous voice's level.
    voice->SetGain(start.gain);
    if (!voice->Play(std::move(converted), _impl->format.sampleRate, _impl->format.bytesPerFrame, start.from,
                     start.loop))
        Log::Warning("MixerAudioBackend: clip '" + start.clip + "' did not start: " + Mix_GetError());
}

void MixerAudioBackend::Stop(VoiceId voice) {
    auto found = _impl->voices.find(voice);
    if (found == _impl->voices.end())
        return;
    // Halted before the channel is offered again and the samples are let go.
    found->second->Halt();
    _impl->freeChannels.insert(found->second->Channel());
    _impl->voices.erase(found);
}

void MixerAudioBackend::Pause(VoiceId voice) {
    if (MixerVoice* known = _impl->Find(voice))
        known->Pause();
}

void MixerAudioBackend::Resume(VoiceId voice) {
    if (MixerVoice* known = _impl->Find(voice))
        known->Resume();
}

void MixerAudioBackend::SetGain(VoiceId voice, float gain) {
    if (MixerVoice* known = _impl->Find(voice))
        known->SetGain(gain);
}

void MixerAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (MixerVoice* known = _impl->Find(voice))
        known->SetLoop(loop);
}

const DeviceFormat& MixerAudioBackend::Format() const {
    return _impl->format;
}

const std::string& MixerAudioBackend::Driver() const {
    return _impl->driver;
}

size_t MixerAudioBackend::ActiveVoices() const {
    return _impl->voices.size();
}

}  // namespace engine
