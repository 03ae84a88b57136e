/*
 * Drives an AudioSource through play, pause, mute, loop and destruction, and checks both its own
 * state and the commands that reach the silent back end. The fixture builds a world with one
 * object, gives its source a one-second tone and sets a frame of 0.05 s, so expected times are
 * frame counts times 0.05. Playback moves on only when a test steps frames. The final test reads
 * sources from a scene file instead.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/assets/Harness.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/MemoryLogSink.h"

namespace {

using engine::AudioCommand;
using engine::AudioSource;
using Kind = AudioCommand::Kind;
using State = AudioSource::State;

// With a single note, the clip is as long as the note, so `seconds` is the clip's length.
std::shared_ptr<engine::AudioClip> Tone(const char* name, double seconds) {
    engine::ToneDescription recipe;
    recipe.notes = {440.0f};
    recipe.noteLength = seconds;
    recipe.sampleRate = 8000;
    return engine::AudioClip::Generate(name, recipe);
}

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        engine::RegisterAudioTypes(harness.Registry());
        harness.SetFrameTime(0.05);
        source.SetClip(Tone("beep", 1.0));
    }

    // Asks the audio system each time instead of keeping a reference, because a test may replace
    // the back end. The cast to a reference throws if the current one is of another type.
    engine::SilentAudioBackend& Silent() {
        return dynamic_cast<engine::SilentAudioBackend&>(
            harness.GetWorld().Service<engine::AudioSystem>().Backend());
    }
    // Reduces the recorded commands to their kinds, for tests where the sequence matters and the
    // voice, position or gain does not.
    std::vector<Kind> Kinds() {
        std::vector<Kind> kinds;
        for (const AudioCommand& c : Silent().Commands())
            kinds.push_back(c.kind);
        return kinds;
    }

    engine::MemoryLogSink log;
    engine::Harness harness{UPRIGHT_SOURCE_DIR "/tests/fixtures/audio"};
    // The two references are set from the harness, so they must stay declared after it. They are
    // also set before the constructor's body runs, which means the component is added before the
    // audio types are registered.
    engine::SceneObject& object = harness.GetWorld().CreateObject("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlaysPausesResumesAndStopsOnRealTime) {
    source.Play();
    ASSERT_EQ(source.GetState(), State::Playing);
    EXPECT_TRUE(Silent().IsAudible(source.Voice()));
    harness.StepFrames(4);
    EXPECT_NEAR(source.Time(), 0.2, 1e-9);

    source.Pause();
    // The scale stays at zero for the rest of the test, so the progress after UnPause also proves
    // that sound follows real time.
    harness.GetWorld().GetTime().SetTimeScale(0.0);  // a paused game does not hold sound back...
    harness.StepFrames(4);
    EXPECT_EQ(source.GetState(), State::Paused);
    EXPECT_NEAR(source.Time(), 0.2, 1e-9);  // ...but a paused source stays where it is
    EXPECT_FALSE(Silent().IsAudible(source.Voice()));

    source.UnPause();
    harness.StepFrames(2);
    // 0.2 s before the pause plus two frames of 0.05 s; the four paused frames add nothing.
    EXPECT_NEAR(source.Time(), 0.3, 1e-9);
    source.Stop();
    EXPECT_EQ(source.GetState(), State::Stopped);
    EXPECT_EQ(source.Time(), 0.0);
    EXPECT_EQ(Silent().Find(source.Voice()), nullptr);
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Start, Kind::Pause, Kind::Resume, Kind::Stop}));
}

TEST_F(AudioSourceTest, MutingSilencesWithoutStoppingAndUnmutingGoesOnFromThere) {
    source.SetVolume(0.8f);
    source.Play();
    harness.StepFrames(2);
    source.SetMute(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(Silent().IsAudible(source.Voice()));
    // The position runs on while muted: two frames before and four during the mute make 0.3 s.
    harness.StepFrames(4);
    source.SetMute(false);
    EXPECT_TRUE(Silent().IsAudible(source.Voice()));
    EXPECT_FLOAT_EQ(Silent().Find(source.Voice())->gain, 0.8f);
    EXPECT_NEAR(source.Time(), 0.3, 1e-9);
    // Muting travels as a change of gain, to zero and back to 0.8, so there is no Pause or Resume
    // here.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Start, Kind::SetGain, Kind::SetGain}));
}

TEST_F(AudioSourceTest, AClipEndsByItselfUnlessItLoops) {
    source.SetClip(Tone("short", 0.1));
    source.Play();
    // Two frames of 0.05 s just reach the end of the 0.1 s clip.
    harness.StepFrames(2);
    EXPECT_EQ(source.GetState(), State::Stopped);
    EXPECT_EQ(Kinds().back(), Kind::Stop);

    source.SetLoop(true);
    source.Play();
    harness.StepFrames(5);
    EXPECT_TRUE(source.IsPlaying());
    // Five frames are 0.25 s: two full rounds of 0.1 s and 0.05 s into the third.
    EXPECT_NEAR(source.Time(), 0.05, 1e-9);
    source.SetLoop(false);  // the loop ends at the clip's next end
    harness.StepFrames(1);
    EXPECT_EQ(source.GetState(), State::Stopped);
}

TEST_F(AudioSourceTest, PlayRestartsAndTheOtherCallsOnlyActWhereTheyMeanSomething) {
    // Nothing has been started yet, so none of these three calls may send a command.
    source.Pause();
    source.UnPause();
    source.Stop();
    EXPECT_TRUE(Silent().Commands().empty());

    source.Play();
    harness.StepFrames(3);
    source.Play();
    EXPECT_EQ(source.Time(), 0.0);
    // Playing again ends the running voice before starting a new one, so no old voice is left
    // sounding.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Start, Kind::Stop, Kind::Start}));

    source.SetClip(Tone("other", 1.0));  // another clip stops the source
    EXPECT_EQ(source.GetState(), State::Stopped);
    source.SetClip(nullptr);
    // Having no clip, or one without samples, is quietly ignored: the source stays stopped and the
    // warning count below stays at zero.
    source.Play();
    EXPECT_EQ(source.GetState(), State::Stopped);
    source.SetClip(engine::AudioClip::FromPcm("empty", {}));
    source.Play();
    EXPECT_EQ(source.GetState(), State::Stopped);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndANonNumberRefused) {
    // The order of the cases matters. The refused NaN must leave the volume as it was, and the 1.0
    // expected there is what the case before it set by clamping 4.0.
    const struct {
        float set;
        float expected;
    } cases[] = {
        {0.25f, 0.25f}, {-1.0f, 0.0f}, {4.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const auto& c : cases) {
        source.SetVolume(c.set);
        EXPECT_EQ(source.Volume(), c.expected) << c.set;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a number"));
}

TEST_F(AudioSourceTest, OnlyALiveSourcePlays) {
    source.SetEnabled(false);
    source.Play();
    EXPECT_EQ(source.GetState(), State::Stopped);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "'Speaker': a source that is not active cannot play"));

    source.SetEnabled(true);
    source.Play();
    object.SetActive(false);
    EXPECT_EQ(source.GetState(), State::Stopped);
    object.SetActive(true);
    source.Play();
    // The id is copied first because `source` refers into the object about to be destroyed and
    // must not be used afterwards.
    const engine::VoiceId voice = source.Voice();
    harness.GetWorld().Destroy(object);
    harness.StepFrames(1);
    EXPECT_EQ(Silent().Find(voice), nullptr);
    EXPECT_EQ(Silent().ActiveVoices(), 0u);
}

TEST_F(AudioSourceTest, ANewBackEndTakesOverEveryVoiceWhereItIs) {
    AudioSource& paused = harness.GetWorld().CreateObject("Paused").AddComponent<AudioSource>();
    paused.SetClip(Tone("held", 1.0));
    paused.SetMute(true);
    source.Play();
    paused.Play();
    harness.StepFrames(2);
    paused.Pause();

    auto next = std::make_unique<engine::SilentAudioBackend>();
    // The reference is taken before the pointer is moved away; the object itself stays where it is
    // and now belongs to the audio system.
    engine::SilentAudioBackend& fresh = *next;
    harness.GetWorld().Service<engine::AudioSystem>().SetBackend(std::move(next));
    ASSERT_EQ(fresh.Commands().size(), 3u);
    // Each voice starts on the new back end at the 0.1 s it had reached. The comparison is exact,
    // which works because 0.05 doubled is the same double as 0.1.
    EXPECT_EQ(fresh.Commands()[0], (AudioCommand{Kind::Start, source.Voice(), "beep", 0.1, 1.0f, false}));
    // The mute carries over as a gain of 0. This source is paused, so its voice is first started
    // and then paused by the third command.
    EXPECT_EQ(fresh.Commands()[1], (AudioCommand{Kind::Start, paused.Voice(), "held", 0.1, 0.0f, false}));
    EXPECT_EQ(fresh.Commands()[2].kind, Kind::Pause);
    EXPECT_TRUE(fresh.IsAudible(source.Voice()));

    // The null is refused with a warning and not stored.
    harness.GetWorld().Service<engine::AudioSystem>().SetBackend(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "back end of none is refused"));
}

TEST(AudioSourceContent, SourcesReadFromAFileStartOnTheirOwnAndAnOutOfRangeVolumeIsReported) {
    engine::MemoryLogSink log;
    engine::Harness harness(UPRIGHT_SOURCE_DIR "/tests/fixtures/audio");
    engine::RegisterAudioTypes(harness.Registry());
    auto scene = harness.Load("scenes/jukebox");
    ASSERT_TRUE(scene) << scene.Error();

    auto* jukebox = harness.GetWorld().FindObject("Jukebox")->GetComponent<AudioSource>();
    EXPECT_TRUE(jukebox->IsPlaying());
    EXPECT_TRUE(jukebox->Loop());
    EXPECT_EQ(jukebox->Volume(), 0.5f);
    EXPECT_EQ(jukebox->Clip()->Name(), "clips/melody");

    // This source does not start, so playing on load is not automatic for every source in a file.
    // Its volume of 3 is brought down to 1 and reported.
    auto* loud = harness.GetWorld().FindObject("Loud")->GetComponent<AudioSource>();
    EXPECT_FALSE(loud->IsPlaying());
    EXPECT_EQ(loud->Volume(), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Loud': _volume 3"));
}

}  // namespace
