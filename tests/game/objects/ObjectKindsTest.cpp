/*
 * Tests each kind of object by calling its activation, contact and trigger methods directly, with
 * a bottle that floats and never lands by itself. Time moves only when a test advances the
 * harness, so delays and travel can be checked at chosen moments. The recurring pattern is to
 * activate, advance, compare the pose or speed, then reset and see that nothing is left over.
 * Fixture helpers look up scene objects by name and imitate a contact ending. Platforms with bad
 * data are tested apart, in a scene of their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SettingsStore.h"
#include "game/GameTypes.h"
#include "game/controller/BottleController.h"
#include "game/controller/MapController.h"
#include "game/manager/GameSetting.h"
#include "game/objects/BoxRotateObject.h"
#include "game/objects/FanObject.h"
#include "game/objects/MovementObject.h"
#include "game/objects/ToasterObject.h"
#include "game/objects/TutorialAreaActive.h"

namespace {

using namespace Upright;

// The kinds side by side, with a bottle that floats still (no gravity, no game manager: the game
// state reads as None, so nothing here is in Play).
class ObjectKinds : public ::testing::Test {
  protected:
    // The fixture's own settings store is installed before the scene loads, so settings are read
    // from and written to it from the start. The bottle can be looked up only after the load.
    ObjectKinds() : h(UPRIGHT_SOURCE_DIR "/tests/fixtures/objects") {
        engine::Prefs::Install(&settings);
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        RegisterGameTypes(h.Registry());
        auto loaded = h.Load("scenes/kinds");
        EXPECT_TRUE(loaded) << loaded.Error();
        bottle = Find("Bottle").GetComponent<BottleController>();
    }
    // Runs before the members are destroyed, so Prefs lets go of the store while it still exists.
    // The console level is global too and would otherwise carry over to later tests.
    ~ObjectKinds() override {
        engine::Prefs::Install(nullptr);
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    }

    // The result is not checked, so the name must exist in the loaded scene.
    engine::SceneObject& Find(const char* name) { return *h.GetWorld().FindObject(name); }
    template <class T>
    T& Get(const char* name) {
        return *Find(name).GetComponent<T>();
    }
    engine::RigidBody* Rig() { return bottle->BottleRig(); }
    // The bottle's collider sits on the "Skin" object, while its body is on "Bottle".
    engine::Collider& SkinCollider() { return *Find("Skin").GetComponent<engine::BoxCollider>(); }
    // What the block hears when the bottle (or the stranger) stops touching it.
    void Leave(InteractableObject& block, const char* leaver) {
        // The contact is put together by hand, as the floating bottle does not really touch the
        // block. It carries the block's collider, the leaver's collider and the leaver's body. The
        // name is compared as a std::string, so the text decides and not the pointer.
        engine::SceneObject& other = Find(leaver);
        engine::Collider& collider =
            leaver == std::string("Bottle") ? SkinCollider() : *other.GetComponent<engine::BoxCollider>();
        engine::Contact contact(*block.Owner().GetComponent<engine::BoxCollider>(), collider,
                                other.GetComponent<engine::RigidBody>(), engine::Vec3(0.0f));
        block.OnContactEnd(contact);
    }
    // Brings an angle from 0 to 360 into the range above -180 up to 180, so a quarter turn
    // clockwise reads as -90 instead of 270.
    static float TurnZ(const InteractableObject& block) {
        float z = block.GetTransform().EulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    // The store and the log sink are declared before the harness, so both outlive the scene that
    // uses them.
    engine::SettingsStore settings;
    engine::MemoryLogSink log;
    engine::Harness h;
    BottleController* bottle = nullptr;
};

TEST_F(ObjectKinds, RotatingBlockTurnsAfterItsDelayOnceUntilTheReset) {
    auto& block = Get<BoxRotateObject>("Rotate");
    block.ActiveObject(Rig());
    EXPECT_TRUE(block.IsWaitingToRotate());
    EXPECT_EQ(block.Owner().Layer(), 9);
    // Just short of the one-second delay: the block is activated but has not begun to turn.
    h.AdvanceSeconds(0.9);
    EXPECT_FALSE(block.IsRuAniRotate());
    EXPECT_NEAR(TurnZ(block), 0.0f, 1e-4f);
    // Now 1.7 seconds in all. The turn starts after 1 second and takes about half a second, so it
    // is complete.
    h.AdvanceSeconds(0.8);
    EXPECT_TRUE(block.IsRuAniRotate());
    EXPECT_NEAR(TurnZ(block), -90.0f, 1e-2f) << "turned by _newRotate, relative to where it stood";

    block.ActiveObject(Rig());  // a second landing
    Leave(block, "Bottle");     // leaving once the turn has started
    // Once the turn has started, neither the second landing nor the leaving changes anything. The
    // block stays activated and no new wait begins.
    EXPECT_TRUE(block.IsActived());
    EXPECT_FALSE(block.IsWaitingToRotate());

    block.ResetObject();
    EXPECT_FALSE(block.IsActived() || block.IsRuAniRotate());
    EXPECT_NEAR(TurnZ(block), 0.0f, 1e-4f);
    EXPECT_EQ(block.Owner().Layer(), 3);
}

TEST_F(ObjectKinds, LeavingDuringTheDelayCancelsTheTurnAndRearmsTheBlock) {
    auto& block = Get<BoxRotateObject>("Rotate");
    block.ActiveObject(Rig());
    h.AdvanceSeconds(0.5);
    // A contact that ends with some other object must not cancel the wait, otherwise anything
    // brushing the block would stop its turn.
    Leave(block, "Stranger");  // not the bottle: ignored
    EXPECT_TRUE(block.IsWaitingToRotate());
    Leave(block, "Bottle");
    EXPECT_FALSE(block.IsActived());
    EXPECT_FALSE(block.IsWaitingToRotate());
    // Longer than the delay and the turn together, so a turn that was only postponed would show up
    // here.
    h.AdvanceSeconds(2.0);
    EXPECT_NEAR(TurnZ(block), 0.0f, 1e-4f) << "the turn was cancelled";

    block.ActiveObject(Rig());  // the next landing waits the full delay again
    // If the 0.5 seconds from the first landing still counted, the turn would have begun by now.
    // The block is unmoved, so the delay was started afresh.
    h.AdvanceSeconds(0.9);
    EXPECT_NEAR(TurnZ(block), 0.0f, 1e-4f);
    h.AdvanceSeconds(0.8);
    EXPECT_NEAR(TurnZ(block), -90.0f, 1e-2f);
}

TEST_F(ObjectKinds, RotatingBlockThatMayNotMoveActivatesButNeverTurns) {
    // A block that may not move still counts as landed on, with its callback raised and its layer
    // changed. Only the wait and the turn are left out.
    auto& block = Get<BoxRotateObject>("RotateFixed");
    int activated = 0;
    block._activeCallback.AddListener([&] { ++activated; });
    block.ActiveObject(Rig());
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(block.Owner().Layer(), 9);
    EXPECT_FALSE(block.IsWaitingToRotate());
    h.AdvanceSeconds(3.0);
    EXPECT_FALSE(block.IsRuAniRotate());
    EXPECT_NEAR(TurnZ(block), 0.0f, 1e-4f);
}

TEST_F(ObjectKinds, ResetDuringATurnStopsItAtTheStart) {
    auto& block = Get<BoxRotateObject>("Rotate");
    block.ActiveObject(Rig());
    h.AdvanceSeconds(1.25);  // half way through the turn
    // Makes sure that the reset really interrupts a turn under way. A block still at 0 would let
    // the last check pass for nothing.
    ASSERT_LT(TurnZ(block), -10.0f);
    block.ResetObject();
    // Enough time for the interrupted turn to finish if the reset had only put the block back
    // without ending the motion.
    h.AdvanceSeconds(1.0);
    EXPECT_NEAR(TurnZ(block), 0.0f, 1e-4f) << "no leftover turn after the reset";
}

TEST_F(ObjectKinds, OneWayPlatformTravelsOnLandingCarriesTheBottleAndResetsToItsStart) {
    auto& platform = Get<MovementObject>("OneWay");
    EXPECT_FLOAT_EQ(platform.DurationMove(), 2.0f) << "4 units at 2 units per second";
    EXPECT_TRUE(platform.IsMovementObj());

    platform.ActiveObject(Rig());
    // Unlike the other kinds, this platform does not mark itself as activated, so a later landing
    // is not refused.
    EXPECT_FALSE(platform.IsActived()) << "every landing activates it again";
    EXPECT_EQ(bottle->Owner().Parent(), &platform.Owner()) << "the bottle rides along";
    h.AdvanceSeconds(1.0);
    const float halfWay = platform.GetTransform().Position().x;
    // The wide band around the middle, 22, only asks that the platform is well on its way. It does
    // not demand an even speed.
    EXPECT_GT(halfWay, 20.5f);
    EXPECT_LT(halfWay, 23.5f);
    h.AdvanceSeconds(1.1);
    EXPECT_NEAR(platform.GetTransform().Position().x, 24.0f, 1e-4f);

    // The end point moves along with the platform. If it were read again now, the target would be
    // 4 units further on, at 28, and the platform would leave 24.
    platform.ActiveObject(Rig());  // landing again at the end: the new travel stays in place
    h.AdvanceSeconds(1.0);
    EXPECT_NEAR(platform.GetTransform().Position().x, 24.0f, 1e-4f)
        << "the end point it carries was taken at creation";

    Leave(platform, "Bottle");
    EXPECT_NE(bottle->Owner().Parent(), &platform.Owner());
    // Activated and then reset before the travel time is up. The reset must also end that travel,
    // or the half second that follows would pull the platform away from its start.
    platform.ActiveObject(Rig());
    h.AdvanceSeconds(0.5);
    platform.ResetObject();
    h.AdvanceSeconds(0.5);
    EXPECT_NEAR(platform.GetTransform().Position().x, 20.0f, 1e-4f) << "back at its start and still";
}

// One leg from 30 to 32 takes two seconds. The landing comes after one second, in the middle of
// the leg; if it restarted the travel, the platform would not be at 32 one second later.
TEST_F(ObjectKinds, AutoPlatformShuttlesFromPlayStartAndLandingsOnlyCarry) {
    auto& platform = Get<MovementObject>("Shuttle");
    h.AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(platform.GetTransform().Position().x, 30.0f) << "still until play starts";
    platform.StartObject();
    h.AdvanceSeconds(1.0);
    platform.ActiveObject(Rig());
    EXPECT_EQ(bottle->Owner().Parent(), &platform.Owner());
    h.AdvanceSeconds(1.0);
    EXPECT_NEAR(platform.GetTransform().Position().x, 32.0f, 0.05f) << "the landing did not restart it";
    h.AdvanceSeconds(2.0);
    EXPECT_NEAR(platform.GetTransform().Position().x, 30.0f, 0.05f) << "and back";
    // The shuttle repeats by itself, so the reset has to stop it. The next second would otherwise
    // carry it off again.
    platform.ResetObject();
    h.AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(platform.GetTransform().Position().x, 30.0f);
}

TEST(ObjectKindsBadData, PlatformWithoutEndPointOrPositiveSpeedIsReportedAndStaysStill) {
    engine::MemoryLogSink log;
    engine::Harness h(UPRIGHT_SOURCE_DIR "/tests/fixtures/objects");
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    RegisterGameTypes(h.Registry());
    auto loaded = h.Load("scenes/bad_platforms");
    // Set back before the assertion, because a failing ASSERT returns from the test at once and
    // would leave the console level changed for later tests.
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    ASSERT_TRUE(loaded) << loaded.Error();
    engine::RigidBody* rig = h.GetWorld().FindObject("Bottle")->GetComponent<engine::RigidBody>();
    // The travel time is distance divided by speed, so a speed of 0 gives no finite time and -1
    // gives a negative one. The messages are already expected after the load, before anything
    // tries to move.
    const std::pair<const char*, const char*> cases[] = {
        {"Still", "MovementObject 'Still': _speed must be positive, got 0"},
        {"Backwards", "MovementObject 'Backwards': _speed must be positive, got -1"},
        {"Nowhere", "MovementObject 'Nowhere': no _endPoint"},
    };
    for (const auto& [name, message] : cases) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, message)) << name;
        auto* platform = h.GetWorld().FindObject(name)->GetComponent<MovementObject>();
        // Both ways of setting a platform in motion are tried, the start of play and a landing
        // with a body, and neither may move it.
        platform->StartObject();
        platform->ActiveObject(rig);
    }
    h.AdvanceSeconds(1.0);
    for (const auto& [name, message] : cases)
        EXPECT_EQ(h.GetWorld().FindObject(name)->GetTransform().Position(), engine::Vec3(10.0f, 0.0f, 0.0f))
            << name;
}

TEST_F(ObjectKinds, RevivalSearchSkipsPlatforms) {
    auto& map = Get<MapController>("Map");
    // Both calls use the same point and differ only in the flag. The platform is the nearer
    // object, so with the flag set the search has to pass it over and settle for the block.
    EXPECT_EQ(map.GetNearObjectInPosition({70.0f, 0.0f, 0.0f}, true), &Get<InteractableObject>("MapBlock"));
    EXPECT_EQ(map.GetNearObjectInPosition({70.0f, 0.0f, 0.0f}, false),
              &Get<InteractableObject>("MapPlatform"));
}

// The game state is not Play here, so the fan gives no push, yet the activation still uses it up:
// the second call raises no callback. Only the reset makes it ready again.
TEST_F(ObjectKinds, FanOutsidePlayLeavesTheBottleAloneButIsUsedUntilTheReset) {
    auto& fan = Get<FanObject>("Fan");
    int activated = 0;
    fan._activeCallback.AddListener([&] { ++activated; });
    fan.ActiveObject(Rig());
    EXPECT_EQ(Rig()->Velocity(), engine::Vec3(0.0f));
    EXPECT_TRUE(fan.IsActived());
    fan.ActiveObject(Rig());
    EXPECT_EQ(activated, 1);
    fan.ResetObject();
    EXPECT_FALSE(fan.IsActived());
}

TEST_F(ObjectKinds, ToasterLaunchesOncePerTry) {
    auto& toaster = Get<ToasterObject>("Toaster");
    // Works out to (4.1, 7.38, 0).
    const engine::Vec3 launch = 4.1f * engine::Vec3(1.0f, 1.8f, 0.0f);
    toaster.ActiveObject(Rig());
    EXPECT_NEAR(glm::length(Rig()->Velocity() - launch), 0.0f, 1e-4f) << "a fresh first jump";
    // The bottle is stopped first. A second launch that sets the same speed would otherwise look
    // the same as no launch at all.
    Rig()->SetVelocity(engine::Vec3(0.0f));
    toaster.ActiveObject(Rig());
    EXPECT_EQ(Rig()->Velocity(), engine::Vec3(0.0f)) << "one launch per try";
    toaster.ResetObject();
    toaster.ActiveObject(Rig());
    EXPECT_NEAR(glm::length(Rig()->Velocity() - launch), 0.0f, 1e-4f);
}

// Activating with no body must be harmless. The fan and the toaster still become activated, while
// the platform has nobody to carry and stays at its start.
TEST_F(ObjectKinds, KindsWithoutABottleStillActivate) {
    auto& fan = Get<FanObject>("Fan");
    auto& toaster = Get<ToasterObject>("Toaster");
    auto& platform = Get<MovementObject>("OneWay");
    fan.ActiveObject(nullptr);
    toaster.ActiveObject(nullptr);
    platform.ActiveObject(nullptr);
    EXPECT_TRUE(fan.IsActived() && toaster.IsActived());
    h.AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(platform.GetTransform().Position().x, 20.0f) << "the travel starts with a bottle aboard";
}

TEST_F(ObjectKinds, TutorialZoneOpensOnceForTheBottleOnly) {
    auto& zone = Get<TutorialAreaActive>("Zone");
    auto& strangerCollider = *Find("Stranger").GetComponent<engine::BoxCollider>();
    // There is no screen manager in this scene, so the zone logs a warning when it would open the
    // tutorial. Counting the entries that mention the type shows how often it fired; each
    // comparison adds 0 or 1.
    const auto notShown = [&] {
        size_t n = 0;
        for (const auto& e : log.Entries())
            n += e.message.find("TutorialAreaActive") != std::string::npos;
        return n;
    };
    struct Case {
        const char* what;
        engine::Collider* collider;
        bool completed;
        bool fires;
    };
    // The order matters, as all cases share one zone. The two refused cases come first and must
    // not use it up, since the third has to fire. The fourth repeats the third exactly and is
    // refused only because the zone is spent.
    const Case cases[] = {
        {"another tag", &strangerCollider, false, false},
        {"tutorial completed", &SkinCollider(), true, false},
        {"the bottle", &SkinCollider(), false, true},
        {"the bottle again", &SkinCollider(), false, false},
    };
    for (const Case& c : cases) {
        GameSetting::SetTutorialDoubleJumpCompleted(c.completed);
        // Only the difference counts, so warnings from earlier cases do not disturb this one.
        const size_t before = notShown();
        zone.OnTriggerEnter(*c.collider);
        EXPECT_EQ(notShown() - before, c.fires ? 1u : 0u) << c.what;
    }
    EXPECT_TRUE(zone.IsActived());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the double-jump tutorial is not shown"))
        << "no screen manager here";
}

}  // namespace
