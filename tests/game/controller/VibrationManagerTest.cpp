/*
 * Checks how the vibration manager turns play calls into requests to the platform service, and
 * when it holds them back. Two things decide the outcome: the stored switch, which the manager
 * reads at creation and again in UpdateVibrateSetting, and the platform's set-up, which begins
 * with the first world step. The switch decides whether a request is made at all, while the set-up
 * decides only whether a request is felt. Tests therefore compare the service's list of requests,
 * in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/World.h"
#include "engine/platform/VibrationService.h"
#include "engine/prefs/Prefs.h"
#include "game/manager/GameSetting.h"
#include "game/manager/VibrationManager.h"

namespace {

using engine::VibrationKind;
using Upright::VibrationManager;

class VibrationManagerTest : public ::testing::Test {
  protected:
    engine::World world;
    // Bound from the world, so it must stay declared after it: members are initialised in
    // declaration order.
    engine::VibrationService& service = world.Service<engine::VibrationService>();

    // The stored settings outlive a world, so they are wiped on both sides of a test; a switch
    // left off would silence the next one.
    VibrationManagerTest() { engine::Prefs::DeleteAll(); }
    ~VibrationManagerTest() override { engine::Prefs::DeleteAll(); }

    VibrationManager& Create() { return world.CreateObject("Haptics").AddComponent<VibrationManager>(); }
    void PlayAll(VibrationManager& manager) {
        manager.PlayVibrate();
        manager.PlayVibratePeek();
        manager.PlayVibratePop();
    }
    std::vector<VibrationKind> Kinds() const {
        std::vector<VibrationKind> kinds;
        for (const auto& request : service.Requests())
            kinds.push_back(request.kind);
        return kinds;
    }
};

TEST_F(VibrationManagerTest, EachKindReachesThePlatformWhileTheSwitchIsOn) {
    VibrationManager& manager = Create();
    EXPECT_EQ(VibrationManager::Instance(), &manager);
    EXPECT_FALSE(service.IsInitialized());
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    EXPECT_TRUE(service.IsInitialized())
        << "the start step prepares the platform, which answers a frame later";
    PlayAll(manager);
    EXPECT_EQ(Kinds(), (std::vector{VibrationKind::Standard, VibrationKind::Peek, VibrationKind::Pop}));
}

// The platform's set-up answers as the stand-in was told; the game asks the same either way and a
// device without a motor only feels nothing.
TEST(VibrationSetUp, RequestsAreKeptWhateverThePlatformAnswersAndFeltOnceItIsReady) {
    struct Case {
        const char* what;
        engine::StandInAnswer answer;
        std::vector<bool> felt;  // a pop asked for on each of frames 1, 2 and 40
    };
    // Steps last 1/60 s. Even an immediate answer counts only from frame 2, hence false on frame
    // 1. An answer after 0.5 s falls between frame 2 (0.03 s) and frame 40 (0.67 s), so only the
    // last pop is felt.
    for (const Case& c :
         {Case{"at once", engine::StandInAnswer::AtOnce(), {false, true, true}},
          Case{"later", engine::StandInAnswer::Later(0.5), {false, false, true}},
          Case{"never", engine::StandInAnswer::Never(), {false, false, false}},
          Case{"no motor", engine::StandInAnswer::Failure("no motor"), {false, false, false}}}) {
        SCOPED_TRACE(c.what);
        engine::Prefs::DeleteAll();
        engine::MemoryLogSink log;
        engine::World world;
        auto& service = world.Service<engine::VibrationService>();
        service.SetInitializeAnswer(c.answer);
        auto& manager = world.CreateObject("Haptics").AddComponent<VibrationManager>();
        std::vector<bool> felt;
        for (int frame = 1; frame <= 40; ++frame) {
            world.Step(1.0 / 60);
            if (frame == 1 || frame == 2 || frame == 40)
                manager.PlayVibratePop();
        }
        for (const auto& request : service.Requests())
            felt.push_back(request.felt);
        // Comparing whole vectors also proves that all three pops were recorded, felt or not.
        EXPECT_EQ(felt, c.felt);
        // Only a failure marks the service unavailable; a platform that never answers is merely
        // not ready.
        EXPECT_EQ(service.IsUnavailable(), c.answer.kind == engine::StandInAnswer::Kind::Failure);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "no motor"), service.IsUnavailable());
    }
    engine::Prefs::DeleteAll();
}

TEST_F(VibrationManagerTest, NothingVibratesFromSwitchingOffUntilSwitchingOnAgain) {
    VibrationManager& manager = Create();
    Upright::GameSetting::SetAlarmOn(false);
    PlayAll(manager);
    EXPECT_TRUE(manager.IsVibrateEnable()) << "the switch is read when told to";
    manager.UpdateVibrateSetting();
    // Drops what the first PlayAll recorded under the old value, so the empty check covers only
    // calls made after the update.
    service.ClearRequests();
    PlayAll(manager);
    EXPECT_TRUE(service.Requests().empty());

    Upright::GameSetting::SetAlarmOn(true);
    manager.UpdateVibrateSetting();
    manager.PlayVibratePop();
    EXPECT_EQ(Kinds(), std::vector{VibrationKind::Pop});
}

TEST_F(VibrationManagerTest, TheSwitchIsReadWhenTheManagerIsCreated) {
    // Must come before Create, since the manager takes its first reading of the switch there.
    Upright::GameSetting::SetAlarmOn(false);
    VibrationManager& manager = Create();
    EXPECT_FALSE(manager.IsVibrateEnable());
    PlayAll(manager);
    EXPECT_TRUE(service.Requests().empty());
}

}  // namespace
