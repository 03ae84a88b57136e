/*
 * Runs real SDL audio back ends and checks what they mix by measurement. For the MixerOnDisk
 * tests, SDL's disk driver writes the mix to a file, a test marks the file's length, acts on the
 * voice, then waits for and measures the left channel from the mark on. The measuring helpers
 * count a sample as sound only above a loudness threshold, so length, pitch and gaps are read
 * between loud samples. After a change to a sounding voice, two buffers are skipped before
 * judging. The two plain tests use the dummy driver and check only what the back end reports.
 */
#include "engine/audio/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/assets/Harness.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/MemoryLogSink.h"
#include "tests/engine/audio/sdl/DiskRecording.h"

namespace {

using engine::MixerAudioBackend;
using engine::PcmBuffer;

constexpr int kRate = MixerAudioBackend::kSampleRate;
constexpr int kLoud = 500;  // of 32767: well above rounding, well below the tones played
// Sound mixed just before a change can still reach the file after it: skip two buffers.
constexpr size_t kLatency = 2 * MixerAudioBackend::kBufferFrames;

// A mono sine at half of full scale, so its peak in the mix is about 16383 at gain 1. The clips
// looped below hold whole cycles (440 Hz for 0.5 seconds is 220), so the wrap leaves no step or
// quiet spot.
std::shared_ptr<const PcmBuffer> Sine(float hz, double seconds, int rate = 22050) {
    PcmBuffer pcm{rate, 1, {}};
    const auto frames = static_cast<size_t>(seconds * rate);
    for (size_t i = 0; i < frames; ++i)
        pcm.samples.push_back(0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate)));
    return std::make_shared<const PcmBuffer>(std::move(pcm));
}

// Seconds to frames at the device's rate, rounded down. It serves for tolerances too:
// Frames(0.005) is five milliseconds' worth.
size_t Frames(double seconds) {
    return static_cast<size_t>(seconds * kRate);
}

bool IsLoud(int16_t sample) {
    return std::abs(static_cast<int>(sample)) > kLoud;
}

int Peak(const std::vector<int16_t>& s, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < s.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

// The stretch from the first loud sample to the last, in frames.
size_t SoundLength(const std::vector<int16_t>& s) {
    const auto first = std::find_if(s.begin(), s.end(), IsLoud);
    const auto last = std::find_if(s.rbegin(), s.rend(), IsLoud);
    // The base of a reverse iterator lies one past the sample it refers to, so the difference
    // counts both end samples. Without a loud sample the length is 0.
    return first == s.end() ? 0 : static_cast<size_t>(last.base() - first);
}

// The longest run of quiet samples between the first loud one and the end.
size_t LongestGap(const std::vector<int16_t>& s) {
    size_t gap = 0, run = 0;
    for (auto it = std::find_if(s.begin(), s.end(), IsLoud); it != s.end(); ++it) {
        // Silence before the first loud sample is not counted, but silence after the last one is,
        // so a voice that stops early shows up as a long gap. With no loud sample at all the
        // result is 0.
        run = IsLoud(*it) ? 0 : run + 1;
        gap = std::max(gap, run);
    }
    return gap;
}

// Counts sign changes between the first and last loud samples and halves them, as a sine crosses
// zero twice a cycle: 440 Hz over 0.2 seconds gives about 176 crossings, 88 cycles, 440 per
// second. Silence around the tone doesn't matter, but there must be a loud sample to start from.
double Pitch(const std::vector<int16_t>& s) {
    const auto first = std::find_if(s.begin(), s.end(), IsLoud);
    const auto last = std::find_if(s.rbegin(), s.rend(), IsLoud).base();
    int crossings = 0;
    for (auto it = first + 1; it < last; ++it)
        crossings += (*(it - 1) < 0) != (*it < 0);
    return crossings / 2.0 / (static_cast<double>(last - first) / kRate);
}

class MixerOnDisk : public ::testing::Test {
  protected:
    // The recording member is built before SetUp runs, so the driver variables are already set
    // when the back end opens.
    void SetUp() override {
        std::string error, note;
        backend = MixerAudioBackend::Open(error, note);
        ASSERT_NE(backend, nullptr) << error;
        // The note is filled when another driver had to be used; here it must stay empty, or the
        // tests would measure a file nobody writes.
        EXPECT_EQ(note, "");
        EXPECT_EQ(backend->Driver(), "disk");
        EXPECT_EQ(backend->Format().sampleRate, kRate);
        EXPECT_EQ(backend->Format().channels, 2);
        EXPECT_EQ(backend->Format().sampleFormat, AUDIO_S16SYS);
    }

    // Uses voice id 1 every time, which is the id the tests then pass to SetGain, Pause, SetLoop
    // and the rest.
    void Start(std::shared_ptr<const PcmBuffer> pcm, double from = 0.0, bool loop = false,
               float gain = 1.0f) {
        backend->Start({1, "tone", std::move(pcm), from, loop, gain});
    }
    size_t Mark() const { return recording.Frames(); }
    // What is mixed over the seconds from the mark on.
    std::vector<int16_t> Since(size_t mark, double seconds) {
        // Blocks until the driver has written the whole stretch. An empty result means the wait
        // ran out, and is reported here rather than as an odd measurement later.
        std::vector<int16_t> mixed = recording.Left(mark, mark + Frames(seconds));
        EXPECT_FALSE(mixed.empty()) << "the disk driver wrote nothing";
        return mixed;
    }
    // What is mixed over the next seconds. Sound mixed before the call may still be written after it:
    // a start to be measured whole is marked before it is made.
    std::vector<int16_t> Next(double seconds) { return Since(Mark(), seconds); }

    DiskRecording recording;  // before the back end: the driver reads where to write at open
    // Destroyed before the recording, so the back end is gone by the time its output file is
    // removed.
    std::unique_ptr<MixerAudioBackend> backend;
};

TEST_F(MixerOnDisk, AVoiceSoundsAtItsPitchForItsLength) {
    const struct {
        float hz;
        int rate;
    } cases[] = {{440.0f, 22050}, {1000.0f, 48000}, {300.0f, 44100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        // Marked before the start so that the tone's first sample cannot fall ahead of the stretch
        // that is read.
        const size_t mark = Mark();
        Start(Sine(c.hz, 0.2, c.rate));
        // Twice the tone's length, which leaves room for the delay before it and the silence after
        // it, so both ends are seen.
        const std::vector<int16_t> mixed = Since(mark, 0.4);
        EXPECT_NEAR(static_cast<double>(SoundLength(mixed)), Frames(0.2), Frames(0.005));
        EXPECT_NEAR(Pitch(mixed), c.hz, c.hz * 0.02);
        EXPECT_NEAR(Peak(mixed), 0.5 * 32767, 0.05 * 32767);
    }
}

TEST_F(MixerOnDisk, GainScalesTheVoiceAndZeroSilencesIt) {
    // Looped, so the voice is still running, though silent, when its gain is raised.
    Start(Sine(440.0f, 0.5), 0.0, true, 0.0f);
    EXPECT_EQ(Peak(Next(0.15)), 0);
    backend->SetGain(1, 0.5f);
    // Half of the clip's half scale: about 8192, give or take 983.
    EXPECT_NEAR(Peak(Next(0.15), kLatency), 0.25 * 32767, 0.03 * 32767);
}

TEST_F(MixerOnDisk, PauseHoldsTheVoiceUntilResumeAndStopSilencesIt) {
    Start(Sine(440.0f, 0.5), 0.0, true);
    EXPECT_GT(Peak(Next(0.1)), kLoud);
    backend->Pause(1);
    EXPECT_EQ(Peak(Next(0.15), kLatency), 0);
    backend->Resume(1);
    // The tone peaks near 0.5 of full scale, so this asks for the voice back at its full level,
    // not just for some sound.
    EXPECT_GT(Peak(Next(0.2), kLatency), 0.45 * 32767);
    backend->Stop(1);
    // The voice leaves the count at once, while samples mixed earlier may still reach the file;
    // hence the skip in the next check.
    EXPECT_EQ(backend->ActiveVoices(), 0u);
    EXPECT_EQ(Peak(Next(0.15), kLatency), 0);
    backend->Resume(1);  // a stopped voice is unknown: nothing happens
    EXPECT_EQ(Peak(Next(0.1)), 0);
}

TEST_F(MixerOnDisk, AStartPartWayPlaysTheRestAndALoopWrapsAroundToTheWholeClip) {
    const auto clip = Sine(440.0f, 0.4);
    const size_t mark = Mark();
    Start(clip, 0.3);
    // Starting at 0.3 in a 0.4-second clip leaves 0.1 seconds to play.
    EXPECT_NEAR(static_cast<double>(SoundLength(Since(mark, 0.3))), Frames(0.1), Frames(0.005));
    const size_t loopMark = Mark();
    Start(clip, 0.3, true);
    const std::vector<int16_t> looping = Since(loopMark, 0.7);
    // The loop plays the last 0.1 seconds, then whole passes of 0.4. Had it wrapped only to the
    // 0.3 mark or ended, the gap or the length would tell; 0.05 seconds are allowed for the
    // start's delay.
    EXPECT_GT(SoundLength(looping), Frames(0.65));
    EXPECT_LT(LongestGap(looping), 10u);  // only the few samples around each zero crossing
}

TEST_F(MixerOnDisk, LoopingChangedWhilePlayingGoesOnFromThePlaceReached) {
    Start(Sine(440.0f, 1.0));
    // Only lets time pass, so that looping is switched on in the middle of the clip.
    Next(0.1);
    backend->SetLoop(1, true);
    // Longer than the one-second clip, so the stretch must cross its end.
    const std::vector<int16_t> looped = Next(1.2);
    EXPECT_LT(LongestGap(looped), 10u);  // on past the clip's end
    backend->SetLoop(1, false);
    // Also longer than a pass: if the voice were still looping, the sound would fill all 1.2
    // seconds and break the limit of 1.05.
    const std::vector<int16_t> ending = Next(1.2);
    EXPECT_LT(SoundLength(ending), Frames(1.05));  // at most the rest of one pass
    EXPECT_GT(SoundLength(ending), 0u);
}

TEST_F(MixerOnDisk, TheWorldsAudioSourcesPlayThroughIt) {
    engine::Harness harness(UPRIGHT_SOURCE_DIR "/content");
    auto& audio = harness.GetWorld().Service<engine::AudioSystem>();
    // Gives the back end away: the fixture's pointer is null from here on, and everything goes
    // through the source.
    audio.SetBackend(std::move(backend));
    auto& source = harness.GetWorld().CreateObject("Speaker").AddComponent<engine::AudioSource>();
    engine::ToneDescription recipe;
    recipe.notes = {440.0f};
    recipe.noteLength = 0.5;
    source.SetClip(engine::AudioClip::Generate("tone", recipe));
    source.SetLoop(true);

    source.Play();
    // The mark is taken after Play, but Pitch trims any silence before the tone, so no latency
    // needs skipping.
    EXPECT_NEAR(Pitch(Next(0.2)), 440.0, 10.0);
    source.SetMute(true);
    EXPECT_EQ(Peak(Next(0.15), kLatency), 0);
    source.SetMute(false);
    EXPECT_GT(Peak(Next(0.15), kLatency), kLoud);
    source.Stop();
    EXPECT_EQ(Peak(Next(0.15), kLatency), 0);
}

TEST(MixerAudioBackend, FallsBackToTheDummyDriverWhenTheRequestedOneFails) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::string error, note;
    // The driver is picked while opening, so the variable can be cleared right after and does not
    // leak into later tests.
    auto backend = MixerAudioBackend::Open(error, note);
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(backend, nullptr) << error;
    EXPECT_EQ(backend->Driver(), "dummy");
    EXPECT_NE(note.find("dummy driver"), std::string::npos) << note;
    // Looped, so the short clip cannot run out before the voices are counted.
    backend->Start({7, "tone", Sine(440.0f, 0.1), 0.0, true, 1.0f});
    EXPECT_EQ(backend->ActiveVoices(), 1u);

    // The mixer is one per process: a second back end would close the first one's device.
    std::string secondError, secondNote;
    EXPECT_EQ(MixerAudioBackend::Open(secondError, secondNote), nullptr);
    EXPECT_EQ(secondError, "the sound device is already open");
    // Destroying the owner frees the device, and only then can another back end open.
    backend.reset();
    EXPECT_NE(MixerAudioBackend::Open(secondError, secondNote), nullptr) << secondError;
}

TEST(MixerAudioBackend, ABufferThatCannotBePlayedIsReportedOnceAndSkipped) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error, note;
    auto backend = MixerAudioBackend::Open(error, note);
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(backend, nullptr) << error;
    // Has to exist before the starts whose errors it counts.
    engine::MemoryLogSink log;
    // Twelve channels of 100 frames each: well formed as data, but a layout the converter refuses.
    auto odd = std::make_shared<const PcmBuffer>(PcmBuffer{22050, 12, std::vector<float>(1200, 0.1f)});
    backend->Start({1, "odd", odd, 0.0, false, 1.0f});
    backend->Start({1, "odd", odd, 0.0, false, 1.0f});
    EXPECT_EQ(backend->ActiveVoices(), 0u);
    // Two refused starts, one message: a clip triggered again and again must not flood the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "clip 'odd'"));
}

}  // namespace
