/*
 * Checks callbacks that are connected in scene data instead of code: a block's activate, reset and
 * start events drive its material, its sound and a door, and the door's animation events call back
 * into the block. The tests call the block or play a door state, advance time where an animation
 * must end, and read the result from the objects at the far end of the wiring. Settings live in a
 * private store that is installed for the length of each test.
 */
#include <gtest/gtest.h>

#include "engine/assets/Harness.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"
#include "game/manager/GameSetting.h"
#include "game/objects/BoxObject.h"

namespace {

using engine::Vec4;

// tests/game/objects/fixtures/scenes/wired.json: a block whose activation turns it yellow and starts
// its chime, whose reset undoes both and whose start opens a door; the door's end events clear the
// block's activation and move it to the layer the event carries. All of it wired in the file.
class WiredCallbacks : public ::testing::Test {
  protected:
    // The store is installed before the sound switch is set, and the switch is on before the scene
    // loads, so the chime starts from a known setting.
    WiredCallbacks() {
        engine::Prefs::Install(&settings);
        engine::Log::SetConsoleEnabled(false);
        Upright::GameSetting::SetSoundOn(true);
        Upright::RegisterGameTypes(h.Registry());
        auto loaded = h.Load("scenes/wired");
        EXPECT_TRUE(loaded) << loaded.Error();
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "unknown field")) << "every callback list is a field";
    }
    // This body runs before the members are destroyed, so the global settings pointer is cleared
    // while the store still exists.
    ~WiredCallbacks() override {
        engine::Log::SetConsoleEnabled(true);
        engine::Prefs::Install(nullptr);
    }

    engine::SceneObject& Find(const char* name) { return *h.GetWorld().FindObject(name); }
    Upright::BoxObject& Block() { return *Find("Block").GetComponent<Upright::BoxObject>(); }
    Vec4 BlockColour() { return Find("Block").GetComponent<engine::MeshRenderer>()->SharedMaterial(0)->GetColor("_Color"); }
    // The clip is tested before its name is read, so a source without a clip counts as not
    // chiming. Checking the name makes sure that it is the chime that plays.
    bool Chiming() {
        const auto* source = Find("Block").GetComponent<engine::AudioSource>();
        return source->IsPlaying() && source->Clip() && source->Clip()->Name() == "clips/chime";
    }

    engine::SettingsStore settings;
    engine::MemoryLogSink log;
    engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/game/objects/fixtures"};
};

TEST_F(WiredCallbacks, LandingTurnsTheBlockYellowAndStartsItsSoundAndTheResetUndoesBoth) {
    // Read before the activation, so the reset is compared with whatever the scene authored.
    const Vec4 authored = BlockColour();
    Block().ActiveObject(nullptr);
    EXPECT_EQ(BlockColour(), Vec4(1.0f, 0.9f, 0.3f, 1.0f));
    EXPECT_TRUE(Chiming());
    Block().ResetObject();
    EXPECT_EQ(BlockColour(), authored);
    EXPECT_FALSE(Chiming());
}

TEST_F(WiredCallbacks, TheStartOpensTheDoorWhoseEndEventsReachTheBlock) {
    // The block is activated first so that the door's end event has an activation to clear.
    Block().ActiveObject(nullptr);
    Block().StartObject();
    EXPECT_EQ(Find("Door").GetComponent<engine::Animator>()->CurrentState(), "Open");
    h.AdvanceSeconds(0.6);
    EXPECT_FALSE(Block().IsActived()) << "the door's end event cleared the activation";

    // The end event of Close has two effects: its id 7 becomes the block's layer, and a callback
    // with a fixed argument plays Open. That is why the door reads Open although Close was the
    // last state played here.
    Find("Door").GetComponent<engine::Animator>()->Play("Close");
    h.AdvanceSeconds(0.3);
    EXPECT_EQ(Find("Block").Layer(), 7) << "the event's id, passed on";
    EXPECT_EQ(Find("Door").GetComponent<engine::Animator>()->CurrentState(), "Open") << "and a fixed argument";
}

}  // namespace
