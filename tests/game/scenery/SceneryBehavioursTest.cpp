/*
 * Covers small scenery components: a mover, a helper that destroys itself, a debug line and a
 * collision sound. One fixture scene holds them all, and each test steps frames or calls a
 * component, then reads positions, clips or log entries. Collisions are not simulated: a contact
 * is built by hand and passed to the listener. Sound depends on the stored setting and on the
 * running audio manager, so a helper changes the two together.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Harness.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SettingsStore.h"
#include "game/GameTypes.h"
#include "game/manager/AudioManager.h"
#include "game/manager/GameSetting.h"
#include "game/objects/DrawDebugLine.h"
#include "game/objects/PlayAudioCollision.h"

namespace {

using namespace Upright;

// Each test gets its own settings store, installed globally in the constructor and removed in the
// destructor body, before the members are destroyed. The sound is switched on before the scene
// loads, so a silent sounder has another cause.
class SceneryBehaviours : public ::testing::Test {
  protected:
    SceneryBehaviours() : h(UPRIGHT_SOURCE_DIR "/tests/fixtures/scenery") {
        engine::Prefs::Install(&settings);
        engine::Log::SetConsoleEnabled(false);
        GameSetting::SetSoundOn(true);
        RegisterGameTypes(h.Registry());
        auto loaded = h.Load("scenes/behaviours");
        EXPECT_TRUE(loaded) << loaded.Error();
    }
    ~SceneryBehaviours() override {
        engine::Log::SetConsoleEnabled(true);
        engine::Prefs::Install(nullptr);
    }

    engine::SceneObject* Find(const char* name) { return h.GetWorld().FindObject(name); }
    engine::Vec3 At(const char* name) { return Find(name)->GetTransform().Position(); }
    // What the sounder hears when it starts touching the named object.
    void Touch(const char* other) {
        // Built from the two box colliders in the scene, with the sounder first and the touched
        // object second. Both objects must have a box collider.
        engine::Contact contact(*Find("Sounder")->GetComponent<engine::BoxCollider>(),
                                *Find(other)->GetComponent<engine::BoxCollider>(), nullptr,
                                engine::Vec3(0.0f));
        Find("Sounder")->GetComponent<PlayAudioCollision>()->OnContactBegin(contact);
    }
    // Names the clip last given to the source, whether or not it is still playing, so tests ask
    // IsPlaying separately.
    std::string SounderClip() {
        const auto& clip = Find("Sounder")->GetComponent<engine::AudioSource>()->Clip();
        return clip ? clip->Name() : "";
    }

    // Changes the saved setting and tells the running manager as well, so that the two agree.
    void SwitchSound(bool on) {
        GameSetting::SetSoundOn(on);
        Find("AudioManager")->GetComponent<AudioManager>()->SoundChange(on);
    }

    engine::SettingsStore settings;
    engine::MemoryLogSink log;
    engine::Harness h;
};

TEST_F(SceneryBehaviours, MoveObjectSlidesAlongXAtItsSpeedInGameTime) {
    // The distance builds up over many frames, so x is compared with a tolerance. The mover must
    // leave y and z alone, so those are compared exactly.
    h.AdvanceSeconds(1.5);
    struct Case {
        const char* name;
        engine::Vec3 expected;
    };
    for (const Case& c : {Case{"Forward", {4.0f, 2.0f, 3.0f}}, Case{"Backward", {-0.5f, 2.0f, 3.0f}},
                          Case{"Default", {1.5f, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(c.name);
        const engine::Vec3 at = At(c.name);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
        EXPECT_EQ(at.y, c.expected.y);
        EXPECT_EQ(at.z, c.expected.z);
    }
    // Paused game time holds it still.
    h.GetWorld().GetTime().SetTimeScale(0.0);
    h.StepFrames(10);
    EXPECT_NEAR(At("Forward").x, 4.0f, 1e-3f);
}

TEST_F(SceneryBehaviours, DestroySelfOnPlayRemovesTheHelperOnItsFirstFrame) {
    // Makes sure that the helper was loaded, since otherwise its absence after the frame would
    // prove nothing. Its child must go with it.
    ASSERT_NE(Find("Helper"), nullptr);
    h.StepFrames(1);
    EXPECT_EQ(Find("Helper"), nullptr);
    EXPECT_EQ(Find("HelperChild"), nullptr);
}

TEST_F(SceneryBehaviours, DrawDebugLineStandsForARedAndABlueLineAndDoesNothingInTheGame) {
    h.StepFrames(1);
    const auto lines = Find("Guide")->GetComponent<DrawDebugLine>()->Lines();
    // Both lines run 100 units along x: the red one from (5, 2, -1) to x = 105 with y and z
    // unchanged, the blue one from the world origin to x = 100.
    EXPECT_EQ(lines[0].from, engine::Vec3(5.0f, 2.0f, -1.0f));
    EXPECT_EQ(lines[0].to, engine::Vec3(105.0f, 2.0f, -1.0f));
    EXPECT_EQ(lines[0].color, engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(lines[1].from, engine::Vec3(0.0f));
    EXPECT_EQ(lines[1].to, engine::Vec3(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(lines[1].color, engine::Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "DrawDebugLine"))
        << "loading and starting it is silent";
}

TEST_F(SceneryBehaviours, PlayAudioCollisionSoundsOnTheFloorOnlyAndOnRequest) {
    h.StepFrames(1);
    // The shelf comes first, while no clip has been set, so an empty result shows that this
    // contact was ignored and not that an earlier sound was left in place.
    Touch("Shelf");
    EXPECT_EQ(SounderClip(), "");
    Touch("Floor");
    EXPECT_EQ(SounderClip(), "clips/hit");
    EXPECT_TRUE(Find("Sounder")->GetComponent<engine::AudioSource>()->IsPlaying());

    auto& sounder = *Find("Sounder")->GetComponent<PlayAudioCollision>();
    // A direct request needs no contact, and it replaces the hit clip with the start clip on the
    // same source.
    sounder.PlayAudioStart();
    EXPECT_EQ(SounderClip(), "clips/start");
    sounder.StopAudio();
    EXPECT_FALSE(Find("Sounder")->GetComponent<engine::AudioSource>()->IsPlaying());
}

TEST_F(SceneryBehaviours, PlayAudioCollisionFollowsTheSoundSwitchAndSkipsAMissingClip) {
    h.StepFrames(1);
    SwitchSound(false);
    // The floor is the contact that normally sounds, so only the switch can be keeping the source
    // without a clip here.
    Touch("Floor");
    EXPECT_EQ(SounderClip(), "");
    // Sound goes back on first, so that the silence after the null clip comes from the missing
    // clip and not from the switch.
    SwitchSound(true);
    Find("Sounder")->GetComponent<PlayAudioCollision>()->PlayAudioClip(nullptr);
    EXPECT_EQ(SounderClip(), "");
}

// Starting and stopping both need the controller, and both calls must be harmless without it. Two
// calls may leave only one message, so an object without a controller does not flood the log.
TEST_F(SceneryBehaviours, PlayAudioCollisionWithoutAControllerStaysSilentAndSaysSoOnce) {
    auto& unwired = *Find("Unwired")->GetComponent<PlayAudioCollision>();
    unwired.PlayAudioStart();
    unwired.StopAudio();
    int reports = 0;
    // Each matching entry adds 1, because the comparison converts to 0 or 1. Counting is needed
    // since a plain search could not tell one report from two.
    for (const auto& entry : log.Entries())
        reports += entry.message.find("PlayAudioCollision 'Unwired'") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
