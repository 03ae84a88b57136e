/*
 * Checks how the controllers of two sounding objects, a looping "Fan" and a "Block" whose sound
 * ends, obey the sound setting. SwitchSound stores the setting and then tells the AudioManager,
 * whose callback the controllers listen to. A switch mutes the sources instead of stopping them,
 * while new play requests are refused as long as sound is off. The silent backend keeps a list of
 * commands, so a test can prove that a refused call sent nothing.
 */
#include "game/objects/AudioObjectController.h"

#include <gtest/gtest.h>

#include "engine/assets/Harness.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/prefs/Prefs.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameSetting.h"
#include "game/objects/AudioTypes.h"

namespace {

using engine::AudioSource;
using Upright::AudioManager;
using Upright::AudioObjectController;

class AudioObjectControllerTest : public ::testing::Test {
  protected:
    // Saved preferences are cleared first, so that a sound setting left by an earlier test cannot
    // decide whether this one starts with sound on.
    AudioObjectControllerTest() {
        engine::Prefs::DeleteAll();
        Upright::RegisterAudioTypes(harness.Registry());
        harness.Registry().RegisterComponent<AudioManager>("AudioManager");
        harness.Registry().RegisterComponent<Upright::ApplicationLifetimeScope>("ApplicationLifetimeScope");
        auto scene = harness.Load("scenes/object_sounds");
        EXPECT_TRUE(scene) << scene.Error();
    }
    ~AudioObjectControllerTest() override { engine::Prefs::DeleteAll(); }

    // Neither lookup is checked, so the name must be in the scene and the object must have a T.
    template <class T>
    T& On(const char* name) {
        return *harness.GetWorld().FindObject(name)->GetComponent<T>();
    }
    AudioManager& Audio() { return On<AudioManager>("AudioManager"); }
    // The setting is stored before the listeners are told, so a listener that reads it during the
    // callback finds the new value.
    void SwitchSound(bool on) {
        Upright::GameSetting::SetSoundOn(on);
        Audio().SoundChange(on);
    }
    // The cast is to a reference, so it throws std::bad_cast if the harness runs with another
    // backend.
    engine::SilentAudioBackend& Silent() {
        return dynamic_cast<engine::SilentAudioBackend&>(
            harness.GetWorld().Service<engine::AudioSystem>().Backend());
    }

    engine::MemoryLogSink log;
    engine::Harness harness{UPRIGHT_SOURCE_DIR "/tests/fixtures/audio"};
};

TEST_F(AudioObjectControllerTest, PlaysTheObjectsSoundsOnlyWhileSoundIsOn) {
    auto& block = On<AudioObjectController>("Block");
    auto& blockSource = On<AudioSource>("Block");
    // The clip is borrowed from the fan. Playing it also makes it the block's own clip, which the
    // PlayAudio call further down relies on.
    block.PlayAudioClip(On<AudioSource>("Fan").Clip());
    EXPECT_EQ(blockSource.Clip()->Name(), "clips/tone");
    harness.StepFrames(3);
    block.PlayAudio();  // again from the beginning
    EXPECT_TRUE(blockSource.IsPlaying());
    // Three frames had moved the sound on. Exactly 0 shows that it was restarted, as no frame has
    // passed since.
    EXPECT_EQ(blockSource.Time(), 0.0);

    SwitchSound(false);
    // The switch may have sent commands of its own. Clearing them leaves only what the two refused
    // calls below would add.
    Silent().ClearCommands();
    block.PlayAudioClip(Audio().Click());
    block.PlayAudio();
    EXPECT_TRUE(Silent().Commands().empty());  // not even stopped
    EXPECT_EQ(blockSource.Clip()->Name(), "clips/tone");
    EXPECT_TRUE(blockSource.IsPlaying());

    block.StopAudio();  // stopping needs no switch
    EXPECT_FALSE(blockSource.IsPlaying());
}

TEST_F(AudioObjectControllerTest, ALoopingSoundFollowsTheSwitchAndComesBackWhenItTurnsOn) {
    auto& fanSource = On<AudioSource>("Fan");
    fanSource.Play();
    On<AudioObjectController>("Block").PlayAudio();
    SwitchSound(false);
    EXPECT_TRUE(fanSource.Mute());
    EXPECT_TRUE(On<AudioSource>("Block").Mute());
    // Stopped while muted, so if it plays after the switch, the controller must have started it
    // again. Otherwise it could simply have gone on unheard.
    On<AudioObjectController>("Fan").StopAudio();
    harness.StepFrames(60);  // the block's sound ends meanwhile

    SwitchSound(true);
    EXPECT_FALSE(fanSource.Mute());
    EXPECT_TRUE(fanSource.IsPlaying());
    EXPECT_TRUE(Silent().IsAudible(fanSource.Voice()));
    EXPECT_FALSE(On<AudioSource>("Block").IsPlaying());  // a sound that does not loop stays ended
}

TEST_F(AudioObjectControllerTest, AControllerThatIsGoneNoLongerListens) {
    // Shows that there are listeners to lose, so the false at the end comes from the destruction.
    EXPECT_TRUE(Audio().SoundChangeCallback.HasListeners());
    harness.GetWorld().Destroy(*harness.GetWorld().FindObject("Fan"));
    harness.GetWorld().Destroy(*harness.GetWorld().FindObject("Block"));
    harness.StepFrames(1);
    EXPECT_FALSE(Audio().SoundChangeCallback.HasListeners());
}

TEST_F(AudioObjectControllerTest, WithoutAnAudioManagerTheControllerStaysSilentAndSaysSo) {
    // With the scope gone, a controller added afterwards gets no manager. The warning is already
    // there when AddComponent returns, before any frame is stepped.
    harness.GetWorld().Destroy(*harness.GetWorld().FindObject("ApplicationLifetimeScope"));
    harness.StepFrames(1);
    auto& object = harness.GetWorld().CreateObject("Stray");
    auto& source = object.AddComponent<AudioSource>();
    // The source has a clip, so the silence at the end comes from the missing manager and not from
    // having nothing to play.
    source.SetClip(On<AudioSource>("Fan").Clip());
    auto& stray = object.AddComponent<AudioObjectController>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Stray': no AudioManager was injected"));
    stray.PlayAudio();
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
