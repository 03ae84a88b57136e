/*
 * Asks the bottle's audio controller for one sound after another and reads back from the bottle's
 * audio source which clip plays and how far it has got, with sound switched on and off.
 */
#include "tests/game/controller/BottleFixture.h"

namespace bottle_test {
namespace {

class BottleAudioTest : public BottleTest {
  protected:
    Upright::BottleAudioController* audio = nullptr;
    Upright::AudioManager* manager = nullptr;

    void SetUp() override {
        LoadLab();
        audio = bottle->AudioCtrl();
        manager = Child("AudioManager").GetComponent<Upright::AudioManager>();
        ASSERT_TRUE(audio && manager);
    }
    // Changes the setting and tells the manager in one go, so the two agree before the next sound
    // is asked for.
    void SwitchSound(bool on) {
        Upright::GameSetting::SetSoundOn(on);
        manager->SoundChange(on);
    }
};

TEST_F(BottleAudioTest, ANewBottleSoundCutsOffTheOnePlaying) {
    audio->PlaySoundJump1();
    h.StepFrames(3);
    ASSERT_EQ(PlayingClip(), "audio/jump1");
    // Without this the zero expected after the second sound would prove nothing.
    ASSERT_GT(BottleSource().Time(), 0.0);
    audio->PlaySoundJump2();
    EXPECT_EQ(PlayingClip(), "audio/jump2");
    EXPECT_EQ(BottleSource().Time(), 0.0);
    audio->PlaySoundWin();
    EXPECT_EQ(PlayingClip(), "audio/win");
}

TEST_F(BottleAudioTest, WithSoundOffABottleSoundStillStopsTheOnePlayingAndPlaysNothing) {
    audio->PlaySoundJump1();
    SwitchSound(false);
    audio->PlaySoundDie();
    EXPECT_FALSE(BottleSource().IsPlaying());
    SwitchSound(true);
    audio->PlaySoundDie();
    EXPECT_EQ(PlayingClip(), "audio/die");
}

}  // namespace
}  // namespace bottle_test
