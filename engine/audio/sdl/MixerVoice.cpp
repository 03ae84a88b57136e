/*
 * Plays converted samples on one channel and works out the position from the performance counter.
 * Play and SetLoop lead to StartAt, which sets the start frame and clock that Played and Position
 * count from. Without samples, Pause, Resume and SetLoop do nothing.
 */
#include "engine/audio/sdl/MixerVoice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

bool MixerVoice::Play(std::shared_ptr<const ConvertedPcm> pcm, int sampleRate, int bytesPerFrame, double from,
                      bool loop) {
    Halt();
    _pcm = std::move(pcm);
    _sampleRate = sampleRate;
    _bytesPerFrame = bytesPerFrame;
    _loop = loop;
    _paused = false;
    _restartOnResume = false;
    // A negative, NaN or infinite start becomes 0, and the cap keeps the cast in range. At 44100
    // Hz, 2.5 s is frame 110250; looping a clip of 44100 frames, that wraps to 22050.
    const double frame = std::max(0.0, from) * sampleRate;
    const auto start = static_cast<size_t>(std::isfinite(frame) ? std::min(frame, 1e15) : 0.0);
    return StartAt(loop ? start % _pcm->frames : start);
}

bool MixerVoice::StartAt(size_t frame) {
    Mix_HaltChannel(_channel);
    _rotated.clear();
    _startFrame = frame;
    _startedAt = Now();
    _pausedFor = 0;
    if (frame >= _pcm->frames)
        return true;  // nothing left to play: the voice has ended
    const size_t offset = frame * static_cast<size_t>(_bytesPerFrame);
    const uint8_t* begin = _pcm->bytes.data();
    size_t length = _pcm->bytes.size() - offset;
    // With 4-byte frames, starting at frame 100 of 1000 copies bytes 400 to 3999, then 0 to 399.
    if (_loop && offset > 0) {
        _rotated.reserve(_pcm->bytes.size());
        _rotated.insert(_rotated.end(), begin + offset, begin + _pcm->bytes.size());
        _rotated.insert(_rotated.end(), begin, begin + offset);
        begin = _rotated.data();
        length = _rotated.size();
    } else {
        begin += offset;
    }
    // The mixer never writes through the chunk and never frees it (allocated = 0).
    _chunk = Mix_Chunk{0, const_cast<Uint8*>(begin), static_cast<Uint32>(length), MIX_MAX_VOLUME};
    return Mix_PlayChannel(_channel, &_chunk, _loop ? -1 : 0) == _channel;
}

void MixerVoice::Halt() {
    Mix_HaltChannel(_channel);
    _rotated.clear();
    _pcm.reset();
}

void MixerVoice::Pause() {
    if (!_pcm || _paused)
        return;
    Mix_Pause(_channel);
    _paused = true;
    _pausedAt = Now();
}

void MixerVoice::Resume() {
    if (!_pcm || !_paused)
        return;
    _paused = false;
    // Added before Position is called below, so that the pause does not count as time played.
    _pausedFor += Now() - _pausedAt;
    if (!_restartOnResume) {
        Mix_Resume(_channel);
        return;
    }
    _restartOnResume = false;
    StartAt(Position());
}

void MixerVoice::SetGain(float gain) {
    const float clamped = std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
    Mix_Volume(_channel, static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
}

void MixerVoice::SetLoop(bool loop) {
    if (!_pcm || loop == _loop)
        return;
    // Read before the mode changes, since Position wraps for a looping voice and stops at the end
    // for any other.
    size_t position = Position();
    _loop = loop;
    if (_loop)
        position %= _pcm->frames;  // a clip that had just ended loops from its start
    if (_paused) {
        // Restarting now would be heard for a moment before the pause took hold again.
        Mix_HaltChannel(_channel);
        // Moving the start to the moment of the pause makes Played 0, so Position stays at this
        // frame until Resume restarts there.
        _restartOnResume = true;
        _startFrame = position;
        _startedAt = _pausedAt;
        _pausedFor = 0;
        return;
    }
    StartAt(position);
}

// While paused, time counts only up to the pause: half a second at 44100 Hz is 22050 frames.
size_t MixerVoice::Played() const {
    const uint64_t until = _paused ? _pausedAt : Now();
    const uint64_t ticks = until - _startedAt - _pausedFor;
    const double seconds = static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<size_t>(seconds * _sampleRate);
}

size_t MixerVoice::Position() const {
    const size_t reached = _startFrame + Played();
    return _loop ? reached % _pcm->frames : std::min(reached, _pcm->frames);
}

uint64_t MixerVoice::Now() {
    return SDL_GetPerformanceCounter();
}

}  // namespace engine
