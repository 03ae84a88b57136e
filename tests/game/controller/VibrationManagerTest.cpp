#include <gtest/gtest.h>

#include <vector>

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
    engine::VibrationService& service = world.Service<engine::VibrationService>();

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
    EXPECT_TRUE(service.IsInitialized()) << "the start step prepares the platform";
    PlayAll(manager);
    EXPECT_EQ(Kinds(), (std::vector{VibrationKind::Standard, VibrationKind::Peek, VibrationKind::Pop}));
}

TEST_F(VibrationManagerTest, NothingVibratesFromSwitchingOffUntilSwitchingOnAgain) {
    VibrationManager& manager = Create();
    Upright::GameSetting::SetAlarmOn(false);
    PlayAll(manager);
    EXPECT_TRUE(manager.IsVibrateEnable()) << "the switch is read when told to";
    manager.UpdateVibrateSetting();
    service.ClearRequests();
    PlayAll(manager);
    EXPECT_TRUE(service.Requests().empty());

    Upright::GameSetting::SetAlarmOn(true);
    manager.UpdateVibrateSetting();
    manager.PlayVibratePop();
    EXPECT_EQ(Kinds(), std::vector{VibrationKind::Pop});
}

TEST_F(VibrationManagerTest, TheSwitchIsReadWhenTheManagerIsCreated) {
    Upright::GameSetting::SetAlarmOn(false);
    VibrationManager& manager = Create();
    EXPECT_FALSE(manager.IsVibrateEnable());
    PlayAll(manager);
    EXPECT_TRUE(service.Requests().empty());
}

}  // namespace
