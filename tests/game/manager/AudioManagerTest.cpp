/*
 * Loads a fixture scene into a test harness and checks how the music and sound switches, playback
 * calls and pauses reach two audio sources. The switches live in stored preferences, so the
 * fixture clears those before and after each test, and a test that wants a switch off at creation
 * stores it before loading. Playback goes to a silent backend that records commands, which lets
 * tests count plays and stops and ask whether a voice is audible. The last two tests stand apart:
 * one runs a manager that has no sources, the other prepares the clips of the shipped content.
 */
#include "game/manager/AudioManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/prefs/Prefs.h"
#include "game/manager/GameSetting.h"

namespace {

using engine::AudioCommand;
using engine::AudioSource;
using Upright::AudioManager;
using Upright::GameSetting;

// Keeps the values a listener receives in order of arrival, so one comparison checks their number,
// order and content.
struct SwitchSpy {
    std::vector<bool> seen;
    void On(bool value) { seen.push_back(value); }
};

class AudioManagerTest : public ::testing::Test {
  protected:
    // Preferences outlive a test, so they are cleared first; the component types must be
    // registered before Load builds the scene from their names.
    AudioManagerTest() {
        engine::Prefs::DeleteAll();
        engine::RegisterAudioTypes(harness.Registry());
        harness.Registry().RegisterComponent<AudioManager>("AudioManager");
    }
    ~AudioManagerTest() override { engine::Prefs::DeleteAll(); }

    // Each call loads the scene again, and creation reads the switches at that moment. Set the
    // preferences first, and look sources up again afterwards instead of keeping references from
    // an earlier load.
    AudioManager& Load() {
        auto scene = harness.Load("scenes/audio_manager");
        EXPECT_TRUE(scene) << scene.Error();
        return *harness.GetWorld().FindObject("AudioManager")->GetComponent<AudioManager>();
    }
    AudioSource& Source(const char* name) {
        return *harness.GetWorld().FindObject(name)->GetComponent<AudioSource>();
    }
    // The cast is to a reference, so a backend of another type throws std::bad_cast and fails the
    // test instead of yielding null.
    engine::SilentAudioBackend& Silent() {
        return dynamic_cast<engine::SilentAudioBackend&>(
            harness.GetWorld().Service<engine::AudioSystem>().Backend());
    }
    bool Audible(const char* name) { return Silent().IsAudible(Source(name).Voice()); }
    // Counts commands by voice, not by clip, so a play, a stop or another command sent to the
    // source's current voice adds one.
    size_t CommandsFor(const char* name) {
        size_t n = 0;
        for (const AudioCommand& c : Silent().Commands())
            n += c.voice == Source(name).Voice();
        return n;
    }
    // Stores the switch the way the settings screen does, then tells the manager.
    void SwitchMusic(AudioManager& audio, bool on) {
        GameSetting::SetMusicOn(on);
        audio.MusicChange(on);
    }
    void SwitchSound(AudioManager& audio, bool on) {
        GameSetting::SetSoundOn(on);
        audio.SoundChange(on);
    }

    // Declared before the harness, so it is constructed earlier and destroyed later than
    // everything the harness owns.
    engine::MemoryLogSink log;
    engine::Harness harness{UPRIGHT_SOURCE_DIR "/tests/fixtures/audio"};
};

TEST_F(AudioManagerTest, CreationReadsBothSwitchesAndMutesTheSourcesToMatch) {
    const struct {
        bool music;
        bool sound;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    // The trace prints music then sound, so "10" marks the case with music on and sound off. Each
    // source's mute must be the opposite of its own switch, which the two mixed cases prove are
    // not swapped.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.music) + std::to_string(c.sound));
        GameSetting::SetMusicOn(c.music);
        GameSetting::SetSoundOn(c.sound);
        AudioManager& audio = Load();
        EXPECT_EQ(audio.IsMusicActive(), c.music);
        EXPECT_EQ(audio.IsSoundActive(), c.sound);
        EXPECT_EQ(Source("Music").Mute(), !c.music);
        EXPECT_EQ(Source("Sound").Mute(), !c.sound);
    }
}

TEST_F(AudioManagerTest, TheMusicSwitchMutesTheRunningMusicAndBringsItBackWhereItIs) {
    AudioManager& audio = Load();
    SwitchSpy spy;
    // The listener keeps the address of the spy, which must therefore stay alive as long as
    // switches are made.
    audio.MusicChangeCallback.AddListener(Upright::GameEventListener<bool>::Of<&SwitchSpy::On>(&spy));
    audio.PlayMusicAudio();
    EXPECT_EQ(Source("Music").Clip()->Name(), "clips/melody");
    harness.StepFrames(30);

    SwitchMusic(audio, false);
    EXPECT_FALSE(audio.IsMusicActive());
    // Switching off mutes and does not pause: the source still counts as playing while its voice
    // is inaudible.
    EXPECT_TRUE(Source("Music").IsPlaying());
    EXPECT_FALSE(Audible("Music"));
    harness.StepFrames(30);

    SwitchMusic(audio, true);
    EXPECT_TRUE(Audible("Music"));
    // 30 frames are 0.5 s; 30 audible and 30 muted frames together give 1.0 s.
    EXPECT_NEAR(Source("Music").Time(), 1.0, 1e-6);  // it ran on while muted
    // Two switches give two notifications; adding the listener gave none.
    EXPECT_EQ(spy.seen, (std::vector<bool>{false, true}));
}

TEST_F(AudioManagerTest, UnpausingResumesAPauseAndRestartsAStop) {
    AudioManager& audio = Load();
    audio.PlayMusicAudio();
    harness.StepFrames(30);
    // The argument chooses between a pause that keeps the position (false) and a full stop (true).
    audio.PauseMusic(false);
    harness.StepFrames(30);
    audio.UnPauseMusic();
    EXPECT_TRUE(Source("Music").IsPlaying());
    // Of the 60 frames stepped, just the 30 before the pause count, hence 0.5 s.
    EXPECT_NEAR(Source("Music").Time(), 0.5, 1e-6);

    audio.PauseMusic(true);
    EXPECT_EQ(Source("Music").GetState(), AudioSource::State::Stopped);
    audio.UnPauseMusic();
    EXPECT_TRUE(Source("Music").IsPlaying());
    // After a stop, the same call starts from the beginning, with no frame stepped since, so the
    // time is exactly zero.
    EXPECT_EQ(Source("Music").Time(), 0.0);
}

TEST_F(AudioManagerTest, ANewInterfaceSoundCutsOffThePreviousOne) {
    AudioManager& audio = Load();
    audio.PlaySoundBuySuccessed();
    audio.PlaySoundUIClick();
    EXPECT_EQ(Source("Sound").Clip(), audio.Click());
    EXPECT_TRUE(Audible("Sound"));
    const auto& commands = Silent().Commands();
    // Two sounds make three commands: the first start, the stop of that clip at index 1, and the
    // start of the click at index 2. Loading the scene adds none.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[1].kind, AudioCommand::Kind::Stop);
    EXPECT_EQ(commands[1].clip, "clips/wav");
    EXPECT_EQ(commands[2].clip, "clips/tone");

    audio.PlaySoundUIClickSetting();  // no clip: the click stops and nothing follows it
    EXPECT_EQ(Source("Sound").GetState(), AudioSource::State::Stopped);
    EXPECT_EQ(Silent().ActiveVoices(), 0u);
}

TEST_F(AudioManagerTest, WithSoundOffInterfaceSoundsDoNothingAtAll) {
    AudioManager& audio = Load();
    audio.PlaySoundUIClick();
    SwitchSound(audio, false);
    // Counted after the switch, so commands the switch itself may cause are not blamed on the
    // calls below.
    const size_t before = CommandsFor("Sound");
    audio.PlaySoundUIClickFaile();
    audio.PlaySound(audio.BuySuccessed());
    EXPECT_EQ(CommandsFor("Sound"), before);  // the click is not even stopped
    EXPECT_TRUE(Source("Sound").IsPlaying());
}

TEST_F(AudioManagerTest, SwitchingSoundOffAndOnWithMusicOffLeavesInterfaceSoundsAudible) {
    GameSetting::SetMusicOn(false);
    AudioManager& audio = Load();
    SwitchSound(audio, false);
    SwitchSound(audio, true);
    audio.PlaySoundUIClick();
    EXPECT_TRUE(Audible("Sound"));
    // The sound switch must leave the music source alone: turning sound back on may not unmute
    // music that is switched off.
    EXPECT_TRUE(Source("Music").Mute());
}

TEST(AudioManagerWithoutSources, APlaybackWithoutItsSourceIsReportedOnce) {
    engine::MemoryLogSink log;
    engine::World world;
    // Nothing assigns the sources here, so each playback call meets an unset one.
    AudioManager& audio = world.CreateObject("Audio").AddComponent<AudioManager>();
    audio.PlayMusicAudio();
    audio.UnPauseMusic();
    audio.PlaySoundUIClick();
    audio.PlaySoundUIClick();
    size_t reports = 0;
    for (const engine::LogEntry& entry : log.Entries())
        reports += entry.message.starts_with("AudioManager:");
    // Four calls give two reports, one for each missing source, because the second call on the
    // same source stays quiet.
    EXPECT_EQ(reports, 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AudioManager: _musicSource is not set"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AudioManager: _soundSource is not set"));
}

TEST(ShippedAudio, EveryClipOfTheGameIsSound) {
    engine::MemoryLogSink log;
    engine::Harness harness(UPRIGHT_SOURCE_DIR "/content");
    engine::RegisterAudioTypes(harness.Registry());
    for (const char* key :
         {"audio/music", "audio/buy_successed", "audio/click", "audio/click_faile", "audio/click_setting"}) {
        auto clip = harness.Cache().Load<engine::AudioClip>(key);
        // Must be fatal, since the next line dereferences the loaded clip. Preparing it then shows
        // that it yields audio of more than zero seconds.
        ASSERT_TRUE(clip) << clip.Error();
        EXPECT_GT(harness.GetWorld().Service<engine::AudioSystem>().Prepare(*clip.Value())->Seconds(), 0.0)
            << key;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
